#include "desktop/history/sqlite_history.h"

#include "desktop/history/browser_profiles.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <system_error>

namespace varnimo::history {

namespace fs = std::filesystem;
using platform::BrowserFamily;
using platform::HistoryVisit;
using Clock = std::chrono::steady_clock;

namespace {

// Larger than any real history; a file past it is not copied at all.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{2} << 30;
constexpr std::size_t kCopyChunk = std::size_t{1} << 20;
// The visits of one title worth looking at.
constexpr int kMaxRows = 64;
// No field of a sane history is longer; a hostile one stops the query instead of filling memory.
constexpr int kMaxFieldBytes = 1 << 20;
// Chromium counts microseconds from 1601, Firefox from 1970.
constexpr std::int64_t kMicrosFrom1601To1970 = 11644473600LL * 1000000;

struct Stop {
    Clock::time_point deadline;
    std::stop_token token;
    bool due() const { return Clock::now() >= deadline || token.stop_requested(); }
};

// A folder only this user can read, removed with everything in it.
class PrivateFolder {
public:
    PrivateFolder() {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        std::error_code error;
        fs::path base = runtime != nullptr && *runtime != '\0' ? fs::path(runtime)
                                                               : fs::temp_directory_path(error);
        std::string pattern = (base / "varnimo-history.XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr)
            m_path = pattern;
    }
    ~PrivateFolder() {
        if (m_path.empty())
            return;
        std::error_code error;
        fs::remove_all(m_path, error);
    }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// Copies a regular file, reading it only: the browser's locks are never taken. False when it
// is missing, too large, not a plain file, or the deadline passes.
bool copyFile(const fs::path& from, const fs::path& to, const Stop& stop) {
    const FileDescriptor in(::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat status {};
    if (in.get() < 0 || ::fstat(in.get(), &status) != 0 || !S_ISREG(status.st_mode) ||
        static_cast<std::uintmax_t>(status.st_size) > kMaxFileBytes)
        return false;
    const FileDescriptor out(
        ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
    if (out.get() < 0)
        return false;
    std::unique_ptr<char[]> buffer(new char[kCopyChunk]);
    std::uintmax_t copied = 0;
    for (;;) {
        if (stop.due())
            return false;
        const ssize_t got = ::read(in.get(), buffer.get(), kCopyChunk);
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        // A file that grows while it is copied is cut where the limit lies.
        copied += static_cast<std::uintmax_t>(got);
        if (copied > kMaxFileBytes)
            return false;
        for (ssize_t written = 0; written < got;) {
            const ssize_t put =
                ::write(out.get(), buffer.get() + written, static_cast<std::size_t>(got - written));
            if (put <= 0)
                return false;
            written += put;
        }
    }
}

int progress(void* data) {
    return static_cast<const Stop*>(data)->due() ? 1 : 0;
}

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinishStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    const int bytes = sqlite3_column_bytes(statement, column);
    return text != nullptr
               ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(bytes))
               : std::string();
}

std::string query(BrowserFamily family, std::size_t titles) {
    std::string marks;
    for (std::size_t i = 0; i < titles; ++i)
        marks += i == 0 ? "?" : ",?";
    if (family == BrowserFamily::Chromium)
        return "SELECT url, title, last_visit_time FROM urls WHERE title IN (" + marks +
               ") ORDER BY last_visit_time DESC LIMIT " + std::to_string(kMaxRows);
    return "SELECT url, title, last_visit_date FROM moz_places WHERE title IN (" + marks +
           ") ORDER BY last_visit_date DESC LIMIT " + std::to_string(kMaxRows);
}

} // namespace

std::vector<HistoryVisit> readHistoryFile(const fs::path& file, BrowserFamily family,
                                          const std::vector<std::string>& titles,
                                          Clock::time_point deadline, std::stop_token stop) {
    std::vector<HistoryVisit> visits;
    const Stop until{deadline, std::move(stop)};
    if (titles.empty() || until.due())
        return visits;
    const PrivateFolder folder;
    if (folder.path().empty())
        return visits;
    const fs::path copy = folder.path() / "history.sqlite";
    if (!copyFile(file, copy, until))
        return visits;
    // The log holds the newest visits (Firefox); a journal undoes a write caught half done.
    for (const char* side : {"-wal", "-journal"})
        if (fs::path from = file.string() + side; ::access(from.c_str(), F_OK) == 0)
            if (!copyFile(from, copy.string() + side, until))
                return visits;

    sqlite3* raw = nullptr;
    const int opened =
        sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    const std::unique_ptr<sqlite3, CloseDatabase> db(raw);
    if (opened != SQLITE_OK)
        return visits;
    // The file is someone else's: nothing in it runs, and nothing it holds grows without end.
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db.get(), SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    sqlite3_limit(db.get(), SQLITE_LIMIT_LENGTH, kMaxFieldBytes);
    sqlite3_progress_handler(db.get(), 1000, progress, const_cast<Stop*>(&until));

    sqlite3_stmt* rawStatement = nullptr;
    const std::string sql = query(family, titles.size());
    if (sqlite3_prepare_v2(db.get(), sql.c_str(), -1, &rawStatement, nullptr) != SQLITE_OK)
        return visits;
    const std::unique_ptr<sqlite3_stmt, FinishStatement> statement(rawStatement);
    for (std::size_t i = 0; i < titles.size(); ++i)
        sqlite3_bind_text(statement.get(), static_cast<int>(i + 1), titles[i].data(),
                          static_cast<int>(titles[i].size()), SQLITE_TRANSIENT);
    int step = SQLITE_ROW;
    while ((step = sqlite3_step(statement.get())) == SQLITE_ROW) {
        HistoryVisit visit{columnText(statement.get(), 0), columnText(statement.get(), 1),
                           sqlite3_column_int64(statement.get(), 2)};
        if (family == BrowserFamily::Chromium)
            visit.visitedMicros -= kMicrosFrom1601To1970;
        visits.push_back(std::move(visit));
    }
    // A damaged file may give some rows before its error: none of them is trusted.
    if (step != SQLITE_DONE)
        visits.clear();
    return visits;
}

std::vector<HistoryVisit> SqliteHistory::visitsTitled(const platform::HistoryQuery& query,
                                                      std::stop_token stop) {
    std::vector<HistoryVisit> visits;
    const ProcessStart start = processStart(query.processId);
    for (const fs::path& file :
         historyFiles(query.family, query.className, query.processId, start)) {
        if (Clock::now() >= query.deadline || stop.stop_requested())
            break;
        std::vector<HistoryVisit> found =
            readHistoryFile(file, query.family, query.titles, query.deadline, stop);
        visits.insert(visits.end(), std::make_move_iterator(found.begin()),
                      std::make_move_iterator(found.end()));
    }
    return visits;
}

} // namespace varnimo::history
