/*
 * Checks how the datafile is stored on disk: the page, the pictures beside it, and what a failed
 * write leaves behind. The fixture aims the writer at links.html in the folder of the fake
 * services, and the tests read the files back and compare them with the example page and the
 * program's own pictures. A page is written in one call or prepared first and written later, and
 * both must give the same bytes. Separate tests complete web addresses through a scripted dialog
 * and decode the type pictures to look at their pixels.
 */
#include "core/storage/datafile_store.h"

#include "core/model/web_address.h"
#include "core/storage/atomic_file.h"
#include "core/storage/type_pictures.h"
#include "datafile_fixtures.h"
#include "support/fake_services.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <thread>

namespace {
namespace datafile_store_test {

using namespace varnimo;
using model::LinkItem;
using model::Section;
using model::SectionList;
using model::SectionType;
namespace fs = std::filesystem;

namespace {

// The types that have a picture of their own. Undetermined is left out, so loops over this list
// expect four files and four different images.
const std::vector<SectionType> kPictureTypes = {SectionType::Files, SectionType::Folder,
                                                SectionType::Websites, SectionType::Email};

using Answer = fakes::ScriptedDialogs::Answer;

Answer chosen(int itemIndex, std::string edited = "") {
    Answer a;
    a.itemIndex = itemIndex;
    a.value1 = std::move(edited);
    return a;
}

Answer cancelled() {
    Answer a;
    a.confirmed = false;
    return a;
}

Section section(std::string name, SectionType type, bool included, std::vector<LinkItem> items) {
    return {std::move(name), type, included, std::move(items)};
}

// GoogleTest builds a new fixture for each test, so neither the files nor the progress count carry
// over from one test to the next.
class DatafileWriter : public ::testing::Test {
protected:
    // Gives back the error text, or nothing when the write worked, so EXPECT_FALSE(write(list))
    // means success.
    std::optional<std::string> write(SectionList& list,
                                     const storage::WriterOptions& options = {}) {
        return storage::writeDatafile(m_target, list, options, nullptr,
                                      [this](int, int) { ++m_progressCalls; });
    }

    std::string written() const { return storage::readWholeFile(m_target).value_or("<none>"); }

    // Must stay declared before the two paths: members are initialised in the order of
    // declaration, and both paths are built from its folder.
    fakes::FakeServices m_fake;
    int m_progressCalls = 0;
    fs::path m_target = m_fake.folder.path() / "links.html";
    fs::path m_pictures = m_fake.folder.path() / "links.files";
};

} // namespace

TEST_F(DatafileWriter, WritesPageAndPictures) {
    SectionList list = datafile_fixtures::linksExampleModel();
    // Set to a value other than the default, so that a write that reset the selection would be
    // noticed below.
    list.currentIndex = 1;
    EXPECT_FALSE(write(list));
    EXPECT_EQ(written(), datafile_fixtures::testData("links.html"));
    EXPECT_EQ(list.currentIndex, 1u);
    // Compared with a freshly built model, because the list itself was handed to the writer and
    // could have been altered.
    EXPECT_EQ(list.sections, datafile_fixtures::linksExampleModel().sections);
    for (SectionType type : kPictureTypes)
        EXPECT_EQ(storage::readWholeFile(m_pictures / storage::typePictureFileName(type)),
                  storage::typePictureJpeg(type));
    EXPECT_EQ(m_progressCalls, 2); // once per section
    EXPECT_TRUE(m_fake.dialogs.shown.empty());
}

// The page is built where the sections live; the write can then run on another thread while
// the sections change.
TEST_F(DatafileWriter, APreparedPageIsWrittenLaterOnAnotherThread) {
    SectionList list = datafile_fixtures::linksExampleModel();
    const storage::PreparedDatafile prepared = storage::prepareDatafile(m_target, list, {});
    // Preparing only builds the page in memory; the datafile appears with the write.
    EXPECT_FALSE(fs::exists(m_target));
    // Emptied before the write starts: the full page can only come out if the prepared datafile
    // holds everything it needs without the list.
    list.sections.clear();

    // Starts with a text, so the check for no error passes only if the thread really stored its
    // result.
    std::optional<std::string> error = "not run";
    std::uint64_t hash = 0;
    std::thread writer([&] { error = storage::writePreparedDatafile(prepared, &hash); });
    // The thread writes to error and hash by reference, so both may be read only after the join.
    writer.join();
    EXPECT_FALSE(error);
    EXPECT_EQ(written(), datafile_fixtures::testData("links.html"));
    // The hash handed out is that of the whole page as it lies on disk, the same value contentHash
    // gives for those bytes.
    EXPECT_EQ(hash, storage::contentHash(datafile_fixtures::testData("links.html")));
    for (SectionType type : kPictureTypes)
        EXPECT_EQ(storage::readWholeFile(m_pictures / storage::typePictureFileName(type)),
                  storage::typePictureJpeg(type));
}

TEST_F(DatafileWriter, EmptyListMakesNoPictureFolder) {
    SectionList list;
    EXPECT_FALSE(write(list));
    // With no section the page is just its head and the closing tags. The break between the tags
    // is LF CR, while the page ends in CR LF; the comparison is by bytes, so the order counts.
    EXPECT_EQ(written(), std::string(datafile_fixtures::kPageHead) + "</BODY>\n\r</HTML>\r\n");
    EXPECT_FALSE(fs::exists(m_pictures));
    EXPECT_FALSE(list.currentIndex);
}

TEST_F(DatafileWriter, CharsetOption) {
    SectionList list = datafile_fixtures::linksExampleModel();
    EXPECT_FALSE(write(list, {true, "utf-8"}));
    // Index 10 of the split page is the line that declares the charset; the tests of the page rely
    // on the same position.
    EXPECT_EQ(datafile_fixtures::splitLines(written())[10],
              "<META content=\"text/html; charset=utf-8\" http-equiv=Content-Type>");
    // With the flag off the charset text is ignored, and the page is again the example byte for
    // byte.
    EXPECT_FALSE(write(list, {false, "utf-8"}));
    EXPECT_EQ(written(), datafile_fixtures::testData("links.html"));

    // With Cyrillic names the page says utf-8, unless the option names another charset.
    list.sections[0].items[0].name = "Блокнот";
    EXPECT_FALSE(write(list, {false, "windows-1251"}));
    EXPECT_EQ(datafile_fixtures::splitLines(written())[10],
              "<META content=\"text/html; charset=utf-8\" http-equiv=Content-Type>");
    EXPECT_FALSE(write(list, {true, "windows-1251"}));
    EXPECT_EQ(datafile_fixtures::splitLines(written())[10],
              "<META content=\"text/html; charset=windows-1251\" http-equiv=Content-Type>");
}

TEST_F(DatafileWriter, PicturesAreCreatedOnlyWhenMissing) {
    SectionList list;
    // One e-mail section is enough to get all four pictures, not only the one of its own type.
    list.sections = {section("Only", SectionType::Email, true, {})};
    fs::create_directory(m_pictures);
    // Stands for a picture the user put there: it has the right name but other bytes, and both
    // writes must leave it alone.
    ASSERT_FALSE(storage::writeFileAtomically(m_pictures / "files.jpg", "mine"));
    EXPECT_FALSE(write(list));
    EXPECT_EQ(storage::readWholeFile(m_pictures / "files.jpg"), "mine");
    for (const char* name : {"folder.jpg", "websites.jpg", "e-mail.jpg"})
        EXPECT_TRUE(fs::is_regular_file(m_pictures / name)) << name;

    fs::remove(m_pictures / "websites.jpg");
    // The bytes of a rewritten folder.jpg would be the same, so only its time can show that the
    // second write did not touch it.
    const auto before = fs::last_write_time(m_pictures / "folder.jpg");
    EXPECT_FALSE(write(list));
    EXPECT_EQ(storage::readWholeFile(m_pictures / "websites.jpg"),
              storage::typePictureJpeg(SectionType::Websites));
    EXPECT_EQ(fs::last_write_time(m_pictures / "folder.jpg"), before);
    EXPECT_EQ(storage::readWholeFile(m_pictures / "files.jpg"), "mine");
}

TEST_F(DatafileWriter, PictureFolderThatCannotBeCreated) {
    // A plain file under the folder's name makes creating the folder impossible. The save still
    // succeeds; its page then names the pictures without a folder, and none are put beside the
    // datafile instead.
    ASSERT_FALSE(storage::writeFileAtomically(m_pictures, "a file in the way"));
    SectionList list = datafile_fixtures::linksExampleModel();
    EXPECT_FALSE(write(list));
    const std::string page = written();
    EXPECT_NE(page.find("<image src=\"\\files.jpg\""), std::string::npos);
    EXPECT_NE(page.find("<image src=\"\\folder.jpg\""), std::string::npos);
    EXPECT_EQ(page.find("links.files"), std::string::npos);
    EXPECT_EQ(storage::readWholeFile(m_pictures), "a file in the way");
    EXPECT_FALSE(fs::exists(m_fake.folder.path() / "files.jpg"));
}

TEST_F(DatafileWriter, FailedWriteKeepsThePreviousFile) {
    // The picture folder a failed save made is removed; one that was there before stays.
    for (const bool folderWasThere : {false, true}) {
        SCOPED_TRACE(folderWasThere ? "picture folder there before" : "picture folder made");
        // Both rounds share one fixture, so what the round before left must go first.
        fs::remove_all(m_pictures);
        if (folderWasThere)
            fs::create_directory(m_pictures);
        ASSERT_FALSE(storage::writeFileAtomically(m_target, "previous datafile\r\n"));
        SectionList list = datafile_fixtures::linksExampleModel();
        list.currentIndex = 1;
        // A file size limit makes the write fail, even for root.
        std::optional<std::string> error;
        {
            // The previous text is 19 bytes long and fits under the limit, while the new page does
            // not. The limit ends with the inner block, before the checks and before the next
            // round writes its own previous file.
            fakes::FileSizeLimit limit(64);
            error = write(list);
        }
        ASSERT_TRUE(error);
        EXPECT_EQ(*error, "File too large");
        EXPECT_EQ(written(), "previous datafile\r\n");
        EXPECT_EQ(fs::exists(m_pictures), folderWasThere);
        if (folderWasThere) {
            // A folder that stays must also hold no picture, whole or partial, from the failed
            // save.
            EXPECT_TRUE(fs::is_empty(m_pictures));
        }
        EXPECT_EQ(list.currentIndex, 1u);
    }
}

namespace {

// Records what ChooseFromList was offered.
class OfferRecorder : public fakes::ScriptedDialogs {
public:
    // Keeps a copy of the request before the scripted answer is taken, since the tests look at it
    // after completeWebAddress has returned.
    std::optional<platform::ListAnswer>
    chooseFromList(const platform::ListRequest& request) override {
        offered = request;
        return ScriptedDialogs::chooseFromList(request);
    }
    // Starts with a style other than the expected EditableDropDown, so the check of the style
    // cannot pass without a recorded request.
    platform::ListRequest offered{.style = platform::ComboStyle::SimpleList};
};

} // namespace

TEST(WebAddress, OffersBothSchemesForWwwAddresses) {
    OfferRecorder dialogs;
    std::string text = "Www.Example.org/a b";
    dialogs.answers.push_back(chosen(0));
    EXPECT_TRUE(model::completeWebAddress(dialogs, text));
    EXPECT_EQ(text, "http://Www.Example.org/a b");
    EXPECT_EQ(dialogs.offered.items, (std::vector<std::string>{"http://Www.Example.org/a b",
                                                               "https://Www.Example.org/a b"}));
    ASSERT_EQ(dialogs.offered.selected, std::optional<std::size_t>(0));
    EXPECT_EQ(dialogs.offered.items[*dialogs.offered.selected], "http://Www.Example.org/a b");
    EXPECT_EQ(dialogs.offered.style, platform::ComboStyle::EditableDropDown);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].caption, "Make full url - Www.Example.org/a b");
    EXPECT_EQ(dialogs.shown[0].text, "Select full url");

    // An edited text is taken as it is.
    text = "www.x.org";
    dialogs.answers.push_back(chosen(-1, "ftp://www.x.org"));
    EXPECT_TRUE(model::completeWebAddress(dialogs, text));
    EXPECT_EQ(text, "ftp://www.x.org");
}

TEST(WebAddress, CancelAndOtherTextsLeaveTheText) {
    OfferRecorder dialogs;
    std::string text = "www.x.org";
    dialogs.answers.push_back(cancelled());
    EXPECT_FALSE(model::completeWebAddress(dialogs, text));
    EXPECT_EQ(text, "www.x.org");
    for (std::string other : {"", "www", "wwwx.org", "http://www.x.org", " www.x.org", "ww.x"}) {
        dialogs.shown.clear();
        EXPECT_FALSE(model::completeWebAddress(dialogs, other));
        EXPECT_TRUE(dialogs.shown.empty()) << other;
    }
}

namespace {

// A decoded picture with three bytes a pixel, row after row from the top. The flag progressive
// starts as true so that the check for false depends on a real decode.
struct Decoded {
    int width = 0;
    int height = 0;
    int components = 0;
    bool progressive = true;
    std::vector<unsigned char> rgb;

    // For a width of 32 the pixel (3, 3) starts at byte (3 * 32 + 3) * 3 = 297. The position is
    // not checked, so callers must keep inside the picture.
    const unsigned char* at(int x, int y) const { return &rgb[(y * width + x) * 3]; }
};

// Expects a valid JPEG: the standard libjpeg error handler ends the process on a fatal error,
// which is why the test looks at the first bytes beforehand.
Decoded decodeJpeg(const std::string& bytes) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr error{};
    info.err = jpeg_std_error(&error);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    // Has to come after the header is read, which sets the defaults, and before decompression
    // starts, which fixes the output size and format.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    Decoded d;
    d.width = static_cast<int>(info.output_width);
    d.height = static_cast<int>(info.output_height);
    // Counts the components stored in the file, not those of the RGB output, so a grey picture
    // would give 1 here.
    d.components = info.num_components;
    d.progressive = info.progressive_mode;
    d.rgb.resize(static_cast<std::size_t>(d.width) * d.height * 3);
    // The library moves output_scanline on with each row read. All rows must be read before
    // jpeg_finish_decompress may be called.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &d.rgb[info.output_scanline * info.output_width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return d;
}

} // namespace

TEST(TypePicture, GreenSquareWithWhiteFrame) {
    std::vector<std::vector<unsigned char>> images;
    for (SectionType type : kPictureTypes) {
        SCOPED_TRACE(static_cast<int>(type));
        const std::string jpeg = storage::typePictureJpeg(type);
        ASSERT_GT(jpeg.size(), 100u);
        ASSERT_EQ(jpeg.substr(0, 3), "\xFF\xD8\xFF");
        const Decoded d = decodeJpeg(jpeg);
        ASSERT_EQ(d.width, 32);
        ASSERT_EQ(d.height, 32);
        EXPECT_EQ(d.components, 3);
        EXPECT_FALSE(d.progressive);
        // Walks all four edges at once. JPEG is lossy, so white is tested as at least 190 in each
        // channel and not as 255.
        for (int i = 0; i < 32; ++i)
            for (auto [x, y] : {std::pair{i, 0}, std::pair{i, 31}, std::pair{0, i}, {31, i}})
                for (int c = 0; c < 3; ++c)
                    EXPECT_GE(d.at(x, y)[c], 190) << x << "," << y;
        // Points two or three pixels inside the frame, at the corners and at the middle of each
        // side, where the green must show beside the icon.
        for (auto [x, y] : {std::pair{3, 3},
                            std::pair{28, 3},
                            std::pair{3, 28},
                            {28, 28},
                            std::pair{16, 2},
                            std::pair{2, 16},
                            {29, 16},
                            {16, 29}}) {
            const unsigned char* p = d.at(x, y);
            EXPECT_LT(p[0], 50) << x << "," << y;
            EXPECT_GT(p[1], 100) << x << "," << y;
            EXPECT_LT(p[1], 160) << x << "," << y;
            EXPECT_LT(p[2], 50) << x << "," << y;
        }
        // The icon covers the middle.
        const unsigned char* middle = d.at(16, 16);
        EXPECT_FALSE(middle[0] < 50 && middle[2] < 50);
        images.push_back(d.rgb);
    }
    // Compares each pair once, six for four pictures, by decoded pixels, so pictures that differ
    // only in their encoding would count as equal.
    for (std::size_t i = 0; i < images.size(); ++i)
        for (std::size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]);
    EXPECT_EQ(storage::typePictureFileName(SectionType::Email), "e-mail.jpg");
    EXPECT_EQ(storage::typePictureFileName(SectionType::Websites), "websites.jpg");
}

} // namespace datafile_store_test
} // namespace
