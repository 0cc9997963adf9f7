/*
 * Ranks links by how often and how recently they were run and keeps that ranking in a file.
 * registerUse is the main path: it scores or appends an entry, sorts, drops the spent tail,
 * recounts the best entries and at intervals saves. Scoring goes through the date conversions
 * here, which share one encoding of local time as a double. loadEntries and saveEntries share a
 * flag, so a file that could not be read is not written over.
 */
#include "core/launcher/best_links_table.h"

#include "core/storage/atomic_file.h"
#include "core/text/text_case.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <optional>
#include <system_error>

namespace varnimo::launcher {

using namespace std::chrono;

namespace {

constexpr sys_days kDateTimeEpoch = sys_days{year{1899} / December / 30};
constexpr long long kMsPerDay = 86'400'000;
// Beyond 31 December 9999 a stored value is not taken as a date.
constexpr double kMaxDays = 2'958'466;

class SystemClock final : public platform::Clock {
public:
    system_clock::time_point now() const override { return system_clock::now(); }
};

const SystemClock kSystemClock;

struct DateTimeParts {
    year_month_day date;
    long long ms = 0; // into the day
};

// Whole days and milliseconds into the day, rounded to the millisecond.
std::optional<DateTimeParts> decodeDateTime(double value) {
    // NaN, infinity and far-off values must go before the cast below, which is undefined for a
    // double that long long cannot hold.
    if (!std::isfinite(value) || std::abs(value) >= kMaxDays)
        return std::nullopt;
    const double whole = std::trunc(value);
    auto dayCount = static_cast<long long>(whole);
    // The fraction's sign is dropped, so it counts forward from midnight: -1.25 has whole -1 and
    // fraction 0.25, which is 06:00 on 29 December 1899.
    long long ms = std::llround(std::abs(value - whole) * static_cast<double>(kMsPerDay));
    // Rounding can reach a full day: a fraction of 0.999999999 gives 86,400,000 ms, which becomes
    // 0 ms of the next day.
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        ++dayCount;
    }
    return DateTimeParts{year_month_day{kDateTimeEpoch + days{dayCount}}, ms};
}

// Takes an int so that the sum is formed before it is cut to 16 bits: 32760 + 16 stays at 32767
// instead of wrapping negative.
std::int16_t saturated(int value) {
    return static_cast<std::int16_t>(std::clamp<int>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

// How entries are matched: letter case and blanks at both ends do not count.
std::string matchText(const std::string& text) {
    std::string folded = text::lowerCase(text);
    const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    const auto first = std::find_if_not(folded.begin(), folded.end(), isBlank);
    const auto last = std::find_if_not(folded.rbegin(), folded.rend(), isBlank).base();
    // In all-blank text first is the end and last the beginning, so building the range unchecked
    // would run backwards.
    return first < last ? std::string(first, last) : std::string();
}

} // namespace

double toDateTime(system_clock::time_point time) {
    const auto secs = floor<seconds>(time);
    const std::time_t t = system_clock::to_time_t(time_point_cast<system_clock::duration>(secs));
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr)
        return 0;
    const sys_days date{year{local.tm_year + 1900} /
                        month(static_cast<unsigned>(local.tm_mon + 1)) /
                        day(static_cast<unsigned>(local.tm_mday))};
    const double ms = static_cast<double>(
        (local.tm_hour * 3600LL + local.tm_min * 60LL + std::min(local.tm_sec, 59)) * 1000 +
        duration_cast<milliseconds>(time - secs).count());
    const auto dayCount = static_cast<double>((date - kDateTimeEpoch).count());
    const double fraction = ms / static_cast<double>(kMsPerDay);
    // Before day 0 the fraction is subtracted, the form decodeDateTime reads back: day -1 at 06:00
    // is -1.25.
    return dayCount < 0 ? dayCount - fraction : dayCount + fraction;
}

system_clock::time_point fromDateTime(double value) {
    const auto parts = decodeDateTime(value);
    if (!parts)
        return {};
    std::tm local{};
    local.tm_year = static_cast<int>(parts->date.year()) - 1900;
    local.tm_mon = static_cast<int>(static_cast<unsigned>(parts->date.month())) - 1;
    local.tm_mday = static_cast<int>(static_cast<unsigned>(parts->date.day()));
    local.tm_hour = static_cast<int>(parts->ms / 3'600'000);
    local.tm_min = static_cast<int>(parts->ms / 60'000 % 60);
    local.tm_sec = static_cast<int>(parts->ms / 1000 % 60);
    local.tm_isdst = -1;
    const std::time_t t = std::mktime(&local);
    if (t == static_cast<std::time_t>(-1))
        return {};
    return system_clock::from_time_t(t) + milliseconds(parts->ms % 1000);
}

void BestLinksTable::setFileName(const std::filesystem::path& name) {
    if (!name.empty() && name != m_fileName) {
        m_fileName = name;
        // What is known of the old file says nothing about the new one, so both marks are dropped;
        // the table in memory stays.
        m_fileUnreadable = false;
        m_savedBytes.reset();
    }
}

void BestLinksTable::setThreshold(std::int16_t value) {
    if (value != m_threshold) {
        m_threshold = value;
        countBest();
    }
}

bool BestLinksTable::loadEntries() {
    m_usesSinceSave = 0;
    auto bytes = storage::readWholeFile(m_fileName);
    if (!bytes) {
        m_fileUnreadable = true;
        return false;
    }
    m_fileUnreadable = false;
    // The file may hold something other than the last save, so the next save has to write again.
    m_savedBytes.reset();
    m_table = format::parseBestLinks(*bytes).entries;
    countBest();
    return true;
}

bool BestLinksTable::saveEntries() {
    m_usesSinceSave = 0;
    if (m_fileUnreadable || m_fileName.empty())
        return false;
    std::string bytes = format::bestLinksBytes(m_table);
    // Every menu rebuild saves; a file that already holds these bytes needs no new write.
    std::error_code ec;
    // Without the existence check a file deleted since the last save would not come back.
    if (m_savedBytes && *m_savedBytes == bytes && std::filesystem::exists(m_fileName, ec))
        return true;
    if (storage::writeFileAtomically(m_fileName, bytes))
        return false;
    m_savedBytes = std::move(bytes);
    return true;
}

void BestLinksTable::deleteAll() {
    std::error_code ec;
    std::filesystem::remove(m_fileName, ec);
    m_table.clear();
    m_bestCount = 0;
    m_fileUnreadable = false;
}

// Relies on the order by score, as it stops at the first entry below the threshold: with 50, the
// scores 80, 50, 49 count 2.
void BestLinksTable::countBest() {
    std::int16_t count = 0;
    for (const BestEntry& e : m_table) {
        if (e.score < m_threshold)
            break;
        ++count;
    }
    m_bestCount = count;
}

std::int16_t BestLinksTable::scoreIncrement(const BestEntry& entry) const {
    const auto now = decodeDateTime(toDateTime((m_clock ? *m_clock : kSystemClock).now()));
    const auto then = decodeDateTime(entry.lastUse);
    if (!now || !then || now->date.year() != then->date.year() ||
        now->date.month() != then->date.month())
        return 4;
    if (now->date.day() != then->date.day())
        return 16;
    // Hours are compared by number: 10:05 and 10:34 give 1, but 10:59 and 11:01 give 4 although
    // two minutes apart.
    const long long hourNow = now->ms / 3'600'000, hourThen = then->ms / 3'600'000;
    const long long minuteNow = now->ms / 60'000 % 60, minuteThen = then->ms / 60'000 % 60;
    if (hourNow == hourThen && std::abs(minuteNow - minuteThen) < 30)
        return 1;
    return 4;
}

// Halves the gap and repeats each until a pass swaps nothing; the last gap of 1 leaves the table
// fully sorted. Equal scores can trade places: 4a, 4b, 8, 1 becomes 8, 4b, 4a, 1.
void BestLinksTable::sortByScore(std::vector<BestEntry>& table) {
    const std::size_t length = table.size();
    for (std::size_t gap = length / 2; gap > 0; gap /= 2) {
        bool swapped = true;
        while (swapped) {
            swapped = false;
            for (std::size_t i = 0; i + gap < length; ++i) {
                if (table[i].score < table[i + gap].score) {
                    std::swap(table[i], table[i + gap]);
                    swapped = true;
                }
            }
        }
    }
}

void BestLinksTable::registerUse(const LinkUse& record) {
    ++m_usesSinceSave;
    const double now = toDateTime((m_clock ? *m_clock : kSystemClock).now());
    const std::string caption = matchText(record.caption);
    const std::string link = matchText(record.link);
    const auto found = std::find_if(m_table.begin(), m_table.end(), [&](const BestEntry& e) {
        return matchText(e.caption) == caption && matchText(e.link) == link;
    });
    if (found != m_table.end()) {
        // The points depend on the previous lastUse, so they are worked out before it is
        // overwritten.
        found->score = saturated(found->score + scoreIncrement(*found));
        found->lastUse = now;
    } else {
        m_table.push_back({record.caption, record.link, kNewEntryScore, now});
        if (m_newEntryToggle != 0) {
            // Stops short of the last element, the entry just added. An entry not used again goes
            // 8, 5, 2, -1 and is dropped at the third ageing.
            for (std::size_t i = 0; i + 1 < m_table.size(); ++i)
                m_table[i].score = saturated(m_table[i].score - kAgingPoints);
            m_newEntryToggle = 0;
        } else {
            m_newEntryToggle = 1;
        }
    }
    sortByScore(m_table);
    // Needs the sort above: the first score below 1 starts a tail that holds only such scores.
    m_table.erase(std::find_if(m_table.begin(), m_table.end(),
                               [](const BestEntry& e) { return e.score < 1; }),
                  m_table.end());
    countBest();
    if (m_usesSinceSave >= kUsesPerSave)
        saveEntries();
}

LinkUse BestLinksTable::getEntry(std::size_t index) const {
    if (index >= m_table.size())
        return {};
    return {m_table[index].caption, m_table[index].link};
}

} // namespace varnimo::launcher
