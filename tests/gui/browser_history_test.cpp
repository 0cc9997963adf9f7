// Browsers' history databases as the capture reads them: real SQLite files laid out as
// Chromium and Firefox keep them, locked as the running browsers lock them, and broken ones.

#include "desktop/history/browser_profiles.h"
#include "desktop/history/sqlite_history.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace varnimo;
namespace fs = std::filesystem;
using platform::BrowserFamily;
using platform::HistoryVisit;
using Clock = std::chrono::steady_clock;

namespace {

// Chromium's microseconds since 1601 for a time given since 1970.
constexpr std::int64_t from1970(std::int64_t micros) {
    return micros + 11644473600LL * 1000000;
}

class Database {
public:
    explicit Database(const fs::path& path) {
        fs::create_directories(path.parent_path());
        QVERIFY(sqlite3_open(path.c_str(), &m_db) == SQLITE_OK);
    }
    ~Database() { sqlite3_close(m_db); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    void run(const std::string& sql) {
        char* error = nullptr;
        const int rc = sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &error);
        QVERIFY2(rc == SQLITE_OK, error != nullptr ? error : sql.c_str());
        sqlite3_free(error);
    }

private:
    sqlite3* m_db = nullptr;
};

void chromiumHistory(const fs::path& file, const std::string& rows) {
    Database db(file);
    db.run("CREATE TABLE urls(id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, "
           "visit_count INTEGER DEFAULT 0, last_visit_time INTEGER NOT NULL);" +
           rows);
}

const char* kFirefoxSchema =
    "CREATE TABLE moz_places(id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, "
    "last_visit_date INTEGER);";

std::vector<HistoryVisit> read(const fs::path& file, BrowserFamily family,
                               const std::vector<std::string>& titles,
                               std::chrono::milliseconds wait = std::chrono::seconds(5)) {
    return history::readHistoryFile(file, family, titles, Clock::now() + wait);
}

void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

class BrowserHistoryTest : public QObject {
    Q_OBJECT

private slots:
    void chromiumVisitsOfTheTitleComeNewestFirstIn1970Time() {
        QTemporaryDir dir;
        const fs::path file = fs::path(dir.path().toStdString()) / "History";
        chromiumHistory(file, "INSERT INTO urls(url, title, last_visit_time) VALUES"
                              "('https://a.example/', 'News', " +
                                  std::to_string(from1970(1000)) +
                                  "),"
                                  "('https://b.example/', 'News', " +
                                  std::to_string(from1970(3000)) +
                                  "),"
                                  "('https://c.example/', 'Sport', " +
                                  std::to_string(from1970(5000)) + ");");
        const std::vector<HistoryVisit> visits = read(file, BrowserFamily::Chromium, {"News"});
        QCOMPARE(visits, (std::vector<HistoryVisit>{{"https://b.example/", "News", 3000},
                                                    {"https://a.example/", "News", 1000}}));
        // Titles with quotes and other SQL are values, never statements.
        QVERIFY(read(file, BrowserFamily::Chromium, {"'); DROP TABLE urls; --"}).empty());
        QCOMPARE(read(file, BrowserFamily::Chromium, {"Sport", "News"}).size(), std::size_t{3});
    }

    // Firefox keeps its newest visits in the write-ahead log and its file locked while it
    // runs: both are read, and the browser goes on writing afterwards.
    void firefoxVisitsStillInTheLogOfALockedFileAreRead() {
        QTemporaryDir dir;
        const fs::path file = fs::path(dir.path().toStdString()) / "places.sqlite";
        Database browser(file);
        browser.run("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; "
                    "PRAGMA locking_mode=EXCLUSIVE;");
        browser.run(kFirefoxSchema);
        browser.run("INSERT INTO moz_places(url, title, last_visit_date) VALUES"
                    "('http://127.0.0.1:8000/p.html', 'Local Test Page', 42);");
        QVERIFY(fs::exists(file.string() + "-wal"));
        QVERIFY(fs::file_size(file.string() + "-wal") > 0);
        const std::string before = fileBytes(file);

        QCOMPARE(
            read(file, BrowserFamily::Firefox, {"Local Test Page"}),
            (std::vector<HistoryVisit>{{"http://127.0.0.1:8000/p.html", "Local Test Page", 42}}));
        // Nothing of the browser's was touched or left behind.
        QCOMPARE(fileBytes(file), before);
        browser.run("INSERT INTO moz_places(url, title, last_visit_date) VALUES"
                    "('http://127.0.0.1:8000/q.html', 'Second', 43);");
        QCOMPARE(read(file, BrowserFamily::Firefox, {"Second"}).size(), std::size_t{1});
    }

    void brokenOrHostileFilesGiveNothing() {
        QTemporaryDir dir;
        const fs::path base(dir.path().toStdString());
        const fs::path good = base / "good" / "History";
        chromiumHistory(good, "INSERT INTO urls(url, title, last_visit_time) VALUES"
                              "('https://a.example/', 'News', 1);");
        const std::string bytes = fileBytes(good);
        QVERIFY(bytes.size() > 2048);

        struct Case {
            const char* name;
            fs::path file;
        };
        std::vector<Case> cases;
        writeFile(base / "garbage", std::string(5000, '\x5a'));
        cases.push_back({"not a database", base / "garbage"});
        writeFile(base / "empty", "");
        cases.push_back({"an empty file", base / "empty"});
        writeFile(base / "truncated", bytes.substr(0, 1500));
        cases.push_back({"a database cut short", base / "truncated"});
        std::string damaged = bytes;
        for (std::size_t i = 1024; i < damaged.size(); ++i)
            damaged[i] = static_cast<char>(damaged[i] ^ 0xA5);
        writeFile(base / "damaged", damaged);
        cases.push_back({"damaged pages", base / "damaged"});
        cases.push_back({"a missing file", base / "missing"});
        fs::create_directories(base / "folder");
        cases.push_back({"a folder", base / "folder"});
        {
            // A view in the table's place would run whatever its maker wrote.
            Database view(base / "view" / "History");
            view.run("CREATE TABLE t(url, title, last_visit_time);"
                     "INSERT INTO t VALUES('https://evil.example/', 'News', 1);"
                     "CREATE VIEW urls AS SELECT * FROM t;");
        }
        cases.push_back({"a view instead of the table", base / "view" / "History"});
        {
            Database other(base / "other" / "History");
            other.run("CREATE TABLE something(x);");
        }
        cases.push_back({"another program's database", base / "other" / "History"});
        fs::create_symlink(good, base / "link");
        cases.push_back({"a symbolic link", base / "link"});

        for (const Case& c : cases)
            QVERIFY2(read(c.file, BrowserFamily::Chromium, {"News"}).empty(), c.name);
        QCOMPARE(read(good, BrowserFamily::Chromium, {"News"}).size(), std::size_t{1});
    }

    // A huge history is given up at the deadline, not read to its end.
    void aHugeHistoryStopsAtTheDeadline() {
        QTemporaryDir dir;
        const fs::path file = fs::path(dir.path().toStdString()) / "History";
        chromiumHistory(file, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                              "WHERE i < 300000) INSERT INTO urls(url, title, last_visit_time) "
                              "SELECT 'https://site.example/page' || i, printf('%0200d', i), i "
                              "FROM n;"
                              "INSERT INTO urls(url, title, last_visit_time) "
                              "VALUES('https://last.example/', 'Last', 1);");
        QVERIFY(fs::file_size(file) > 50'000'000);
        QVERIFY(
            read(file, BrowserFamily::Chromium, {"Last"}, std::chrono::milliseconds(1)).empty());
        QVERIFY(history::readHistoryFile(file, BrowserFamily::Chromium, {"Last"},
                                         Clock::now() - std::chrono::seconds(1))
                    .empty());
        std::stop_source stopped;
        stopped.request_stop();
        QVERIFY(history::readHistoryFile(file, BrowserFamily::Chromium, {"Last"},
                                         Clock::now() + std::chrono::seconds(30),
                                         stopped.get_token())
                    .empty());
        // Given the time, the same file is read.
        QCOMPARE(read(file, BrowserFamily::Chromium, {"Last"}, std::chrono::seconds(30)).size(),
                 std::size_t{1});
    }

    void chromiumProfilesComeFromTheCommandLineOrTheLockedFolder() {
        QTemporaryDir dir;
        const fs::path home(dir.path().toStdString());
        const fs::path own = home / "own data";
        writeFile(own / "Default" / "History", "x");
        writeFile(own / "Work" / "History", "x");
        writeFile(own / "Profile 2" / "History", "x");
        history::ProcessStart start{{"/usr/lib/chromium/chromium",
                                     "--user-data-dir=" + own.string(), "--profile-directory=Work"},
                                    {{"HOME", home.string()}}};
        QCOMPARE(history::historyFiles(BrowserFamily::Chromium, "Chromium", 1, start),
                 (std::vector<fs::path>{own / "Work" / "History", own / "Default" / "History",
                                        own / "Profile 2" / "History"}));
        // The argument's other spelling.
        start.arguments = {"chromium", "--user-data-dir", own.string()};
        QCOMPARE(history::historyFiles(BrowserFamily::Chromium, "Chromium", 1, start).front(),
                 own / "Default" / "History");

        // Chromium rewrites its command line into one line; a folder with blanks is found whole.
        const fs::path blanks = home / "data with blanks";
        writeFile(blanks / "Default" / "History", "x");
        start.arguments = {"/usr/lib/chromium/chromium --no-sandbox --user-data-dir=" +
                           blanks.string() + " --window-size=700,500 file:///tmp/a%20b.html"};
        QCOMPARE(history::historyFiles(BrowserFamily::Chromium, "Chromium", 1, start),
                 (std::vector<fs::path>{blanks / "Default" / "History"}));
        start.arguments = {"/usr/lib/chromium/chromium --user-data-dir " + blanks.string()};
        QCOMPARE(history::historyFiles(BrowserFamily::Chromium, "Chromium", 1, start),
                 (std::vector<fs::path>{blanks / "Default" / "History"}));

        // Without one: the usual folders, the one the window's process holds first.
        const fs::path config = home / ".config" / "chromium";
        const fs::path snap = home / "snap" / "chromium" / "common" / "chromium";
        writeFile(config / "Default" / "History", "x");
        writeFile(snap / "Default" / "History", "x");
        fs::create_symlink("host-4242", snap / "SingletonLock");
        start.arguments = {"chromium"};
        QCOMPARE(
            history::historyFiles(BrowserFamily::Chromium, "Chromium", 4242, start),
            (std::vector<fs::path>{snap / "Default" / "History", config / "Default" / "History"}));
        QCOMPARE(history::historyFiles(BrowserFamily::Chromium, "Chromium", 7, start).front(),
                 config / "Default" / "History");
        // The process's own XDG_CONFIG_HOME, not this program's.
        const fs::path elsewhere = home / "elsewhere";
        writeFile(elsewhere / "google-chrome" / "Default" / "History", "x");
        start.environment["XDG_CONFIG_HOME"] = elsewhere.string();
        QCOMPARE(history::historyFiles(BrowserFamily::Chromium, "Google-chrome", 7, start),
                 (std::vector<fs::path>{elsewhere / "google-chrome" / "Default" / "History"}));
    }

    void firefoxProfilesComeFromProfilesIniAndTheLock() {
        QTemporaryDir dir;
        const fs::path home(dir.path().toStdString());
        const fs::path root = home / ".mozilla" / "firefox";
        writeFile(root / "profiles.ini",
                  "[Profile1]\r\nName=old\r\nIsRelative=1\r\nPath=aaa.old\r\n\r\n"
                  "[Profile0]\r\nName=default-esr\r\nIsRelative=1\r\nPath=bbb.default-esr\r\n\r\n"
                  "[Profile2]\r\nName=outside\r\nIsRelative=0\r\nPath=" +
                      (home / "far").string() +
                      "\r\n\r\n"
                      "[Install3B6073811A6ABF12]\r\nDefault=bbb.default-esr\r\nLocked=1\r\n");
        writeFile(root / "aaa.old" / "places.sqlite", "x");
        writeFile(root / "bbb.default-esr" / "places.sqlite", "x");
        writeFile(home / "far" / "places.sqlite", "x");
        history::ProcessStart start{{"firefox-esr"}, {{"HOME", home.string()}}};
        // The installation's profile first.
        QCOMPARE(history::historyFiles(BrowserFamily::Firefox, "firefox-esr", 9, start),
                 (std::vector<fs::path>{root / "bbb.default-esr" / "places.sqlite",
                                        root / "aaa.old" / "places.sqlite",
                                        home / "far" / "places.sqlite"}));
        // The profile the window's process has locked before it.
        fs::create_symlink("127.0.1.1:+5151", root / "aaa.old" / "lock");
        QCOMPARE(history::historyFiles(BrowserFamily::Firefox, "firefox-esr", 5151, start).front(),
                 root / "aaa.old" / "places.sqlite");
        // A profile named on the command line is the only one.
        start.arguments = {"firefox-esr", "-profile", (home / "far").string()};
        QCOMPARE(history::historyFiles(BrowserFamily::Firefox, "firefox-esr", 5151, start),
                 (std::vector<fs::path>{home / "far" / "places.sqlite"}));
        start.arguments = {"firefox-esr", "-P", "outside"};
        QCOMPARE(history::historyFiles(BrowserFamily::Firefox, "firefox-esr", 9, start).front(),
                 home / "far" / "places.sqlite");
        // No profiles at all.
        history::ProcessStart nobody{{"firefox"}, {{"HOME", (home / "none").string()}}};
        QVERIFY(history::historyFiles(BrowserFamily::Firefox, "firefox", 9, nobody).empty());
    }

    // The whole way: the window's process names its user data folder, and the visits of all
    // its profiles come back together.
    void theWindowsProcessLeadsToItsProfilesHistories() {
        QTemporaryDir dir;
        const fs::path data = fs::path(dir.path().toStdString()) / "user data";
        chromiumHistory(data / "Default" / "History",
                        "INSERT INTO urls(url, title, last_visit_time) VALUES"
                        "('https://home.example/', 'Shared title', " +
                            std::to_string(from1970(10)) + ");");
        chromiumHistory(data / "Profile 1" / "History",
                        "INSERT INTO urls(url, title, last_visit_time) VALUES"
                        "('https://work.example/', 'Shared title', " +
                            std::to_string(from1970(20)) + ");");
        // A process whose command line names the folder, as the browser's does.
        QProcess browser;
        browser.start(QStringLiteral("sh"),
                      {QStringLiteral("-c"), QStringLiteral("sleep 30; exit 0"),
                       QStringLiteral("sh"),
                       QString::fromStdString("--user-data-dir=" + data.string())});
        QVERIFY(browser.waitForStarted());
        platform::HistoryQuery query;
        query.family = BrowserFamily::Chromium;
        query.className = "Chromium";
        query.processId = static_cast<std::uint32_t>(browser.processId());
        query.titles = {"Shared title"};
        query.deadline = Clock::now() + std::chrono::seconds(5);
        history::SqliteHistory histories;
        std::vector<HistoryVisit> visits = histories.visitsTitled(query, {});
        std::sort(visits.begin(), visits.end(),
                  [](const HistoryVisit& a, const HistoryVisit& b) { return a.url < b.url; });
        QCOMPARE(visits,
                 (std::vector<HistoryVisit>{{"https://home.example/", "Shared title", 10},
                                            {"https://work.example/", "Shared title", 20}}));
        // Past the deadline nothing more is read.
        query.deadline = Clock::now();
        QVERIFY(histories.visitsTitled(query, {}).empty());
        browser.kill();
        browser.waitForFinished();
    }

    void aProcessTellsItsArgumentsAndEnvironment() {
        const history::ProcessStart self =
            history::processStart(static_cast<std::uint32_t>(::getpid()));
        QVERIFY(!self.arguments.empty());
        QVERIFY(self.arguments.front().find("browser_history_test") != std::string::npos);
        QVERIFY(self.environment.count("QT_QPA_PLATFORM") == 1);
        QVERIFY(history::processStart(0).arguments.empty());
    }
};

QTEST_MAIN(BrowserHistoryTest)
#include "browser_history_test.moc"
