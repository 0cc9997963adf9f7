#pragma once

#include "core/format/ini_text.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace varnimo::storage {

// A settings file (format::IniText) kept on disk like a Windows profile file.
//
// Every change is written to the file at once, through an atomic replace; inside a batch
// (BeginUpdate/EndUpdate or Batch) the changes are written once at the end. When another
// IniFile object (or another process) replaced the file, the next call reads it again, as the
// system's profile cache would, unless this object holds changes that are not on disk yet.
class IniFile {
public:
    // Reads the file; a missing or unreadable file gives an empty one.
    explicit IniFile(std::filesystem::path path);

    // Held in memory only: changes apply but reach no file (for parsing checks and tests).
    static IniFile fromBytes(std::string_view bytes);

    const std::filesystem::path& path() const { return m_path; }

    std::string readString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    // Decimal with an optional sign, or hexadecimal after "0x"/"0X" (up to 32 bits, read as a
    // signed 32-bit number); blanks at both ends are ignored. Anything else gives def.
    int readInteger(std::string_view section, std::string_view key, int def) const;
    // True when the integer is not 0; def when the value is missing or not a number.
    bool readBool(std::string_view section, std::string_view key, bool def) const;

    // Each returns true when the change is on disk (or will be, at the end of a batch, or the
    // object lives in memory only). On false, lastError() says why; the change stays in memory
    // and the next successful write carries it. Key and value lose blanks at both ends, as they
    // would on reading the file back. What would not read back as the same section, key and
    // value is refused and changes nothing: an empty name, a line break anywhere, "]" in a
    // section name, "=" in a key, a key starting with "[" or ";", text that is not UTF-8.
    bool writeString(std::string_view section, std::string_view key, std::string_view value);
    bool writeInteger(std::string_view section, std::string_view key, int value);
    bool writeBool(std::string_view section, std::string_view key, bool value);

    bool eraseSection(std::string_view section);
    bool deleteKey(std::string_view section, std::string_view key);

    bool sectionExists(std::string_view section) const;
    bool valueExists(std::string_view section, std::string_view key) const;
    std::vector<std::string> readSection(std::string_view section) const;
    std::vector<std::pair<std::string, std::string>>
    readSectionValues(std::string_view section) const;
    std::vector<std::string> readSections() const;

    // Writes pending changes now, also inside a batch. True when the file holds them (also when
    // there was nothing to write).
    bool updateFile();

    // Nested batches: the outermost EndUpdate writes, once, when anything changed.
    void beginUpdate();
    bool endUpdate();

    // Ends the batch when it goes out of scope; finish() ends it early and reports the write.
    class Batch {
    public:
        explicit Batch(IniFile& ini) : m_ini(ini) { m_ini.beginUpdate(); }
        ~Batch() {
            if (!m_finished)
                m_ini.endUpdate();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        bool finish() {
            if (m_finished)
                return m_ini.lastError().empty();
            m_finished = true;
            return m_ini.endUpdate();
        }

    private:
        IniFile& m_ini;
        bool m_finished = false;
    };

    // The error text of the last failed write or refused change; empty after a success.
    const std::string& lastError() const { return m_lastError; }

    // The whole file as it is (or would be) written: every line ends with CR LF.
    std::string toBytes() const;

private:
    IniFile() = default;

    struct FileStamp {
        bool exists = false;
        std::uint64_t device = 0, inode = 0, size = 0;
        std::int64_t mtimeSec = 0, mtimeNsec = 0, ctimeSec = 0, ctimeNsec = 0;
        bool operator==(const FileStamp&) const = default;
    };

    void load() const;
    void refresh() const;
    FileStamp stampOf() const;
    bool commit(bool modified);
    bool refuse(std::string text);

    std::filesystem::path m_path;
    bool m_memoryOnly = false;
    int m_batchDepth = 0;
    bool m_dirty = false;
    std::string m_lastError;
    // Mutable: a read first takes in a file that was replaced behind this object's back.
    mutable format::IniText m_content;
    mutable FileStamp m_stamp;
};

} // namespace varnimo::storage
