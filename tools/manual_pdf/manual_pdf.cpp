// Builds the program's manual, Help_main.pdf, from docs/manual.md during the build: Qt's own
// Markdown reader and PDF writer, so the manual needs nothing the program does not.
//
// usage: manual_pdf MANUAL.md OUTPUT.pdf

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

namespace {
constexpr int kTextWidth = 540;
} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: manual_pdf MANUAL.md OUTPUT.pdf\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "manual_pdf: %s: %s\n", argv[1], qPrintable(source.errorString()));
        return 1;
    }
    QTextDocument manual;
    manual.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 11));
    manual.setMarkdown(QString::fromUtf8(source.readAll()));
    // The pictures are loaded here, so a missing one fails the build instead of leaving a gap.
    const QDir folder = QFileInfo(source).absoluteDir();
    for (QTextBlock block = manual.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QString name = format.toImageFormat().name();
            QImage picture(folder.filePath(name));
            if (picture.isNull()) {
                std::fprintf(stderr, "manual_pdf: cannot read the picture %s\n", qPrintable(name));
                return 1;
            }
            // No wider than the text between the margins, as the printed page measures it.
            if (picture.width() > kTextWidth)
                picture = picture.scaledToWidth(kTextWidth, Qt::SmoothTransformation);
            manual.addResource(QTextDocument::ImageResource, QUrl(name), picture);
        }
    }

    // Written beside its place and renamed over it, so a failed build leaves no half file.
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "manual_pdf: %s: %s\n", argv[2], qPrintable(out.errorString()));
        return 1;
    }
    {
        QPdfWriter pdf(&out);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        pdf.setTitle(QStringLiteral("Varnimo user manual"));
        pdf.setCreator(QStringLiteral("Varnimo"));
        manual.print(&pdf);
    }
    if (!out.commit()) {
        std::fprintf(stderr, "manual_pdf: %s: %s\n", argv[2], qPrintable(out.errorString()));
        return 1;
    }
    return 0;
}
