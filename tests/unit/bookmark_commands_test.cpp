// "Import bookmarks..." and "Export bookmarks..." in the settings window's File menu.

#include "core/capture/link_file.h"
#include "core/settings/bookmark_commands.h"
#include "settings_fixture.h"
#include "support/scripted_dialogs.h"

#include "support/thread_jobs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>
#include <vector>

namespace {
namespace bookmark_commands_test {

using namespace varnimo;
using namespace varnimo::testing;
using model::LinkItem;
using model::SectionType;
using settings::Command;

namespace {

struct Started : Fixture {
    // Starting in the constructor means that f.controller is ready on the first line of each test.
    Started() { start(); }
    model::SectionList& sections() { return controller->document().sections(); }
    // Answers are queued and must be in place before the command that asks, because the question
    // comes up while the command runs.
    void answerOk(bool ok) {
        fakes::ScriptedDialogs::Answer a;
        a.confirmed = ok;
        fake.dialogs.answers.push_back(a);
    }
    // Whether the file was taken, once the import's end came; nothing before.
    std::optional<bool> importFile(const fs::path& file) {
        std::optional<bool> taken;
        // The callback writes to a local variable, so this helper fits only jobs that finish
        // before the call returns. Tests that hold jobs back or send them to threads call
        // importBookmarkFile themselves and keep the variable alive.
        controller->bookmarkCommands().importBookmarkFile(file, [&taken](bool t) { taken = t; });
        return taken;
    }
    std::string bookmarkFile(const std::string& name, const std::string& body) {
        const fs::path file = folder() / name;
        writeFile(file, "<!DOCTYPE NETSCAPE-Bookmark-file-1>\n<DL><p>\n" + body + "</DL><p>\n");
        return file.string();
    }
};

// Links are numbered from 0, so folderOf("Work", 2) holds "Work 0" and "Work 1", and the last link
// of a folder of three ends in 2.
std::string folderOf(const std::string& name, int links) {
    std::string text = "<DT><H3>" + name + "</H3>\n<DL><p>\n";
    for (int l = 0; l < links; ++l)
        text += "<DT><A HREF=\"https://" + name + ".example/" + std::to_string(l) + "\">" + name +
                " " + std::to_string(l) + "</A>\n";
    return text + "</DL><p>\n";
}

} // namespace

TEST(ImportBookmarks, AddsSectionsThatUndoTakesBackAndWritesNothingUntilSave) {
    Started f;
    const std::string datafile = f.controller->document().path();
    const std::string before = f.readFile(datafile);
    const std::size_t sectionsBefore = f.sections().sections.size();
    // Two links in the folder and one outside it make three links and two sections.
    f.view.bookmarkFileAnswers.push_back(f.bookmarkFile(
        "export.html", folderOf("Work", 2) + "<DT><A HREF=\"mailto:a@b.c\">A</A>\n"));
    f.controller->runCommand(Command::ImportBookmarks);

    ASSERT_EQ(f.sections().sections.size(), sectionsBefore + 2);
    const model::Section& work = f.sections().sections[sectionsBefore];
    EXPECT_EQ(work.name, "Work");
    EXPECT_EQ(work.type, SectionType::Websites);
    EXPECT_EQ(work.items.size(), 2u);
    // Links outside any folder: a section named after the file.
    EXPECT_EQ(f.sections().sections[sectionsBefore + 1].name, "export");
    EXPECT_EQ(f.sections().sections[sectionsBefore + 1].type, SectionType::Email);
    // The import makes its first new section the current one.
    EXPECT_EQ(f.sections().currentIndex, sectionsBefore);
    const std::vector<std::string> notices = f.fake.dialogs.texts("ShowNotice");
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_NE(notices[0].find("Links imported: 3"), std::string::npos) << notices[0];
    EXPECT_EQ(f.controller->messagePanel(), "Bookmarks imported: 3 links. Save to keep them.");
    EXPECT_EQ(f.readFile(datafile), before);

    // One Undo takes back both sections, so the import has to be recorded as a single step.
    f.controller->runCommand(Command::Undo);
    EXPECT_EQ(f.sections().sections.size(), sectionsBefore);

    // Saved after a redo, the sections are in the datafile.
    f.controller->runCommand(Command::Redo);
    f.controller->runCommand(Command::SaveAll);
    EXPECT_NE(f.readFile(datafile).find("https://Work.example/1"), std::string::npos);
}

TEST(ImportBookmarks, WhatDoesNotFitCanBeKeptInALinkFileBesideTheDatafile) {
    Started f;
    std::string body;
    for (int s = 0; s < 50; ++s)
        body += folderOf("F" + std::to_string(s), 3);
    const std::string file = f.bookmarkFile("many.html", body);
    // The sections already in the document use up part of the limit, so the room is computed
    // instead of written as a number. With room for 40, for instance, 10 folders would be refused,
    // which is 30 links.
    const std::size_t room = model::kMaxSections - f.sections().sections.size();
    f.answerOk(true);
    ASSERT_EQ(f.importFile(file), true);
    EXPECT_EQ(f.sections().sections.size(), model::kMaxSections);
    const std::vector<std::string> asked = f.fake.dialogs.texts("Confirmation");
    ASSERT_EQ(asked.size(), 1u);
    // The file is named after the imported one but goes into the datafile's folder.
    const fs::path leftOver =
        fs::path(f.controller->document().path()).parent_path() / "many - left over.txt";
    EXPECT_NE(asked[0].find(leftOver.string()), std::string::npos) << asked[0];
    const std::size_t refused = (50 - room) * 3;
    EXPECT_NE(asked[0].find("Write the " + std::to_string(refused) + " links"), std::string::npos)
        << asked[0];
    // Reading the file back through the link parser shows that it can be used as a link file.
    // Folders are taken in order until the sections run out, so the last link refused is the last
    // one of the last folder.
    const std::vector<LinkItem> kept = format::parseLinkText(f.readFile(leftOver));
    ASSERT_EQ(kept.size(), refused);
    EXPECT_EQ(kept.back(), (LinkItem{"F49 2", "https://F49.example/2", true}));

    // A second import finds the name taken and declining writes nothing.
    f.answerOk(false);
    // The list is full now, so nothing fits, yet the file counts as taken. The proposed name gets
    // a 2 because the first left-over file still exists; it appears in the question even though
    // declining creates no file.
    ASSERT_EQ(f.importFile(file), true);
    EXPECT_FALSE(fs::exists(leftOver.parent_path() / "many - left over 2.txt"));
    EXPECT_NE(f.fake.dialogs.texts("Confirmation").back().find("many - left over 2.txt"),
              std::string::npos);
}

TEST(ImportBookmarks, FilesThatAreNoBookmarkFilesAreRefusedAndChangeNothing) {
    Started f;
    const model::SectionList before = f.sections();
    f.writeFile(f.folder() / "page.html", "<HTML><a_section>");
    // One file exists without the bookmark header and the other does not exist at all. Both report
    // false, but with different messages.
    for (const fs::path& file : {f.folder() / "page.html", f.folder() / "missing.html"}) {
        EXPECT_EQ(f.importFile(file), false);
        EXPECT_EQ(f.sections(), before);
    }
    const std::vector<std::string> errors = f.fake.dialogs.texts("ShowError");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("is not a bookmark file"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("Cannot open file"), std::string::npos) << errors[1];
    // Cancelling the dialog does nothing at all.
    f.controller->runCommand(Command::ImportBookmarks);
    EXPECT_EQ(f.sections(), before);
}

// The file is read off the window's thread: the command returns before the sections change,
// and the end adds them as one step of Undo.
TEST(ImportBookmarks, TheFileIsReadAsAJobAndItsEndAddsTheSections) {
    Started f;
    const std::size_t sectionsBefore = f.sections().sections.size();
    const std::string file = f.bookmarkFile("export.html", folderOf("Work", 3));
    fakes::ThreadJobs threads;
    // From here on jobs run on real threads instead of finishing inside the call.
    f.fake.jobs.elsewhere = &threads;
    std::optional<bool> taken;
    f.controller->bookmarkCommands().importBookmarkFile(file, [&taken](bool t) { taken = t; });
    // Holds even if the thread has finished reading, because the sections may be changed only when
    // the end is delivered, which happens in runUntil below.
    EXPECT_EQ(f.sections().sections.size(), sectionsBefore);
    EXPECT_TRUE(f.fake.dialogs.texts("ShowNotice").empty());

    ASSERT_TRUE(threads.runUntil([&] { return taken.has_value(); }));
    EXPECT_EQ(taken, true);
    ASSERT_EQ(f.sections().sections.size(), sectionsBefore + 1);
    EXPECT_EQ(f.sections().sections.back().items.size(), 3u);
    EXPECT_EQ(f.fake.dialogs.texts("ShowNotice").size(), 1u);
    f.controller->runCommand(Command::Undo);
    EXPECT_EQ(f.sections().sections.size(), sectionsBefore);
}

// A settings window closed while the file is read takes nothing and asks nothing.
TEST(ImportBookmarks, AnEndAfterTheWindowWentDoesNothing) {
    Started f;
    const std::string file = f.bookmarkFile("export.html", folderOf("Work", 3));
    // Held jobs wait for runHeld(), which lets the test destroy the controller between the start
    // of the read and its end.
    f.fake.jobs.hold = true;
    bool called = false;
    f.controller->bookmarkCommands().importBookmarkFile(file, [&called](bool) { called = true; });
    f.controller.reset();
    // The job runs after its controller is gone, so its end has to find that out before it touches
    // the document, the dialogs or the callback.
    f.fake.jobs.runHeld();
    EXPECT_FALSE(called);
    EXPECT_TRUE(f.fake.dialogs.texts("ShowNotice").empty());
    EXPECT_TRUE(f.fake.dialogs.texts("ShowError").empty());
}

TEST(ImportBookmarks, AFileTooLargeForABookmarkFileIsRefusedUnread) {
    Started f;
    const model::SectionList before = f.sections();
    // Sparse: the size is there without the bytes.
    const fs::path file = f.bookmarkFile("huge.html", folderOf("Work", 1));
    // One byte over the limit. The content is otherwise a valid bookmark file, so only the size
    // can be the reason for the refusal.
    fs::resize_file(file, settings::BookmarkCommands::kMaxFileBytes + 1);
    EXPECT_EQ(f.importFile(file), false);
    EXPECT_EQ(f.sections(), before);
    const std::vector<std::string> errors = f.fake.dialogs.texts("ShowError");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "Cannot open file \"" + file.string() + "\". It is larger than 256 MB.");
}

// A pipe or a folder chosen as the file is refused without waiting for a writer.
TEST(ImportBookmarks, APipeOrAFolderIsRefusedAtOnce) {
    Started f;
    const model::SectionList before = f.sections();
    const fs::path pipe = f.folder() / "pipe.html";
    // Opening a pipe for reading normally blocks until somebody opens it for writing. Nobody does
    // here, so an import that simply opened the file would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const fs::path& file : {pipe, f.folder()}) {
        EXPECT_EQ(f.importFile(file), false);
        EXPECT_EQ(f.sections(), before);
    }
    const std::vector<std::string> errors = f.fake.dialogs.texts("ShowError");
    ASSERT_EQ(errors.size(), 2u);
    // Only the beginning is compared; the reason that follows the file name is left open.
    EXPECT_TRUE(errors[0].starts_with("Cannot open file \"" + pipe.string() + "\". ")) << errors[0];
    EXPECT_TRUE(errors[1].starts_with("Cannot open file \"" + f.folder().string() + "\". "))
        << errors[1];
}

// Whether a "file://" link names a folder is looked up on the disk with the read.
TEST(ImportBookmarks, FileLinksToFoldersGoToAFolderSection) {
    Started f;
    const std::size_t sectionsBefore = f.sections().sections.size();
    // Both paths must exist before the import, since the kind of section depends on what the disk
    // says and not on the look of the address.
    fs::create_directories(f.folder() / "docs");
    f.writeFile(f.folder() / "notes.txt", "x");
    const std::string file = f.bookmarkFile(
        "local.html", "<DT><H3>Local</H3>\n<DL><p>\n<DT><A HREF=\"file://" +
                          (f.folder() / "docs").string() + "\">Docs</A>\n<DT><A HREF=\"file://" +
                          (f.folder() / "notes.txt").string() + "\">Notes</A>\n</DL><p>\n");
    ASSERT_EQ(f.importFile(file), true);
    ASSERT_EQ(f.sections().sections.size(), sectionsBefore + 2);
    const model::Section& first = f.sections().sections[sectionsBefore];
    const model::Section& second = f.sections().sections[sectionsBefore + 1];
    EXPECT_EQ(first.type, SectionType::Folder);
    EXPECT_EQ(first.items.at(0).link, (f.folder() / "docs").string());
    EXPECT_EQ(second.type, SectionType::Files);
    EXPECT_EQ(second.items.at(0).link, (f.folder() / "notes.txt").string());
}

TEST(ExportBookmarks, WritesABookmarkFileAndAsksBeforeOverwriting) {
    Started f;
    addSection(f, "Tools", SectionType::Files, {{"Notes", "/home/ann/notes.txt", true}});
    const fs::path target = f.folder() / "out.html";
    // The target does not exist yet, so no answer to an overwrite question has to be queued for
    // this first export.
    f.view.bookmarkSaveAnswers.push_back(target.string());
    f.controller->runCommand(Command::ExportBookmarks);
    const std::string text = f.readFile(target);
    EXPECT_NE(text.find("<DT><H3>Tools</H3>"), std::string::npos);
    EXPECT_NE(text.find("<DT><A HREF=\"file:///home/ann/notes.txt\">Notes</A>"), std::string::npos);
    EXPECT_EQ(f.view.calls.back(), "saveBookmarkFile:bookmarks.html");

    // Declining the overwrite keeps the file as it was.
    f.writeFile(target, "mine");
    f.view.bookmarkSaveAnswers.push_back(target.string());
    // Declining must leave the content alone, so "mine" is put there first; the earlier export
    // would look the same whether or not it was rewritten.
    f.answerOk(false);
    f.controller->runCommand(Command::ExportBookmarks);
    EXPECT_EQ(f.readFile(target), "mine");
    EXPECT_NE(f.fake.dialogs.texts("Warning").back().find("exists. Rewrite?"), std::string::npos);
}

} // namespace bookmark_commands_test
} // namespace
