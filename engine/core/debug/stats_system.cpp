/*
 * Implements the statistics store: stats live in an unordered map from name to std::any, and
 * StatValues supplies the typed add, subtract and print steps. Init scans the per-user data folder
 * with NextFileNumber and ParseFileNumber and opens the next free game_stats<N>.csv. The print
 * calls write either a header, name-value, footer block or CSV rows, to std::cout or to that file.
 */
#include "core/debug/stats_system.h"

#include <cctype>
#include <iostream>
#include <limits>
#include <system_error>
#include <utility>

#include "core/debug/stat_values.h"
#include "core/debug/stats_sys.h"
#include "core/log/logger.h"
#include "core/platform/user_folder.h"

namespace {

const std::string kRule = "==============================\n";
const std::string kFilePrefix = "game_stats";
const char* const kTypeMismatch = "Error: Increment value type does not match the type of the stat";

}  // namespace

StatsSystem* StatsSystem::getInstance() {
    static StatsSystem instance;
    return &instance;
}

// The default header always shows printing number 0; nothing here updates it, and SetHeader
// replaces the whole text.
StatsSystem::StatsSystem()
    : mHeader(kRule + "    \nPrinting Number: " + "0" + "\n\n" + kRule),
      mFooter(kRule + "         End of Print\n\n" + kRule) {}

void StatsSystem::Init() {
    if (mFile.is_open()) {
        // Opening again would fail on the open stream and silence every later
        // print; keep writing to the file this run already has.
        return;
    }
    const std::optional<std::filesystem::path> folder = Platform::userDataFolder();
    if (!folder) {
        Logger::getLoggerType()->error("Statistics file not opened: no per-user data folder.");
        // Setting failbit keeps IsFileOpen false and later writes to the stream no-ops; a later
        // Init tries again since the file is still not open.
        mFile.setstate(std::ios::failbit);
        return;
    }
    openFileIn(*folder);
}

void StatsSystem::openFileIn(const std::filesystem::path& folder) {
    // Example: with game_stats3.csv and game_stats7.csv present, game_stats8.csv is created.
    const long long number = NextFileNumber(folder);
    const std::filesystem::path path = folder / (kFilePrefix + std::to_string(number) + ".csv");
    mFile.clear();
    mFile.open(path, std::ios::out | std::ios::trunc);
}

void StatsSystem::Terminate() {
    mFile.close();
}

std::optional<long long> StatsSystem::ParseFileNumber(const std::string& text, std::string& error) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate as a negative number so the most negative value fits too.
    // The largest value is kept one below the maximum so that the next file
    // number (value + 1) still fits.
    const long long limit = negative ? std::numeric_limits<long long>::min()
                                     : -(std::numeric_limits<long long>::max() - 1);
    long long value = 0;
    bool anyDigit = false;
    bool outOfRange = false;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        anyDigit = true;
        const int digit = text[i] - '0';
        // Division truncates toward zero, so for positive text the last accepted value is
        // 9223372036854775806. At -922337203685477580 with digit 6 the bound is
        // -922337203685477580 and the digit fits. Digit 7 moves the bound to -922337203685477579,
        // so it is out of range.
        if (value < (limit + digit) / 10) {
            outOfRange = true;
        } else {
            value = value * 10 - digit;
        }
    }
    if (!anyDigit) {
        error = "invalid stoi argument";
        return std::nullopt;
    }
    if (outOfRange) {
        error = "stoi argument out of range";
        return std::nullopt;
    }
    // Text after the digits is ignored, so "12abc" yields 12 and "-3" yields -3.
    return negative ? value : -value;
}

long long StatsSystem::NextFileNumber(const std::filesystem::path& folder) {
    long long next = 0;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    const std::filesystem::directory_iterator end;
    // Any iteration error ends the scan; a folder that cannot be opened gives 0.
    while (!ec && it != end) {
        std::error_code typeError;
        const std::string name = it->path().filename().string();
        if (it->is_regular_file(typeError) && name.find(kFilePrefix) != std::string::npos) {
            // The number runs from right after a leading "game_stats" to the
            // first '.' after it.
            const std::size_t start = kFilePrefix.size();
            const std::size_t dot = name.find('.', start);
            // Example: game_stats12.csv gives "12"; game_stats.csv gives "", which fails to parse,
            // prints the error and is skipped.
            const std::string digits = name.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
            std::string error;
            if (const std::optional<long long> number = ParseFileNumber(digits, error)) {
                // next starts at 0, so negative numbers such as game_stats-5 never lower it below
                // 0; ParseFileNumber's limit keeps *number + 1 from overflowing.
                if (*number + 1 > next) {
                    next = *number + 1;
                }
            } else {
                std::cerr << error << std::endl;
            }
        }
        it.increment(ec);
    }
    if (ec) {
        std::cerr << "Error accessing directory: " << ec.message() << std::endl;
    }
    return next;
}

void StatsSystem::AddStat(const std::string& name, const std::any& value) {
    // Replaces any existing value, including its type, so a later Increment must use the new type.
    mStats[name] = value;
}

void StatsSystem::SetStats(const std::string& name, const std::any& value) {
    AddStat(name, value);
}

void StatsSystem::RemoveStat(const std::string& name) {
    mStats.erase(name);
}

void StatsSystem::ClearStats() {
    mStats.clear();
}

void StatsSystem::IncrementStats(const std::string& name, const std::any& value) {
    std::any& stat = mStats[name];
    // has_value fails for a name not yet added; the exact type match is needed because combine
    // only succeeds when both sides hold the same type.
    if (!stat.has_value() || stat.type() != value.type()) {
        std::cerr << kTypeMismatch << std::endl;
        return;
    }
    // combine's result is ignored: for a type outside the supported thirteen, the stat stays
    // unchanged with no message.
    StatValues::combine(stat, value, StatValues::Op::Add);
}

void StatsSystem::DecrementStats(const std::string& name, const std::any& value) {
    std::any& stat = mStats[name];
    if (!stat.has_value() || stat.type() != value.type()) {
        std::cerr << kTypeMismatch << std::endl;
        return;
    }
    // Checked here so a string gets its own message; combine would otherwise return false and
    // leave it unchanged.
    if (stat.type() == typeid(std::string)) {
        std::cerr << "Error: Cannot decrement a string" << std::endl;
        return;
    }
    StatValues::combine(stat, value, StatValues::Op::Subtract);
}

void StatsSystem::SetHeader(std::string text) {
    mHeader = std::move(text);
}

void StatsSystem::SetFooter(std::string text) {
    mFooter = std::move(text);
}

void StatsSystem::printKeyValue(std::ostream& out) {
    out << mHeader;
    for (const auto& [name, value] : mStats) {
        out << name << ": ";
        if (StatValues::write(out, value)) {
            out << '\n';
        }
    }
    out << mFooter;
    // Flushing after each print keeps the file current even if the process ends without Terminate.
    out.flush();
}

void StatsSystem::printCSV(std::ostream& out, bool& namesWritten) {
    // The name line is written only at the first CSV print to each target, and it reflects the
    // stats present then.
    if (!namesWritten) {
        bool first = true;
        for (const auto& entry : mStats) {
            out << (first ? "" : ",") << entry.first;
            first = false;
        }
        out << '\n';
        namesWritten = true;
    }
    bool first = true;
    for (const auto& entry : mStats) {
        if (!first) {
            out << ',';
        }
        StatValues::write(out, entry.second);
        first = false;
    }
    out << '\n';
    out.flush();
}

void StatsSystem::PrintStatsToConsole() {
    printKeyValue(std::cout);
}

void StatsSystem::PrintStatsToFile() {
    printKeyValue(mFile);
}

void StatsSystem::PrintStatsToCSVConsole() {
    printCSV(std::cout, mConsoleNamesWritten);
}

void StatsSystem::PrintStatsToCSVFile() {
    printCSV(mFile, mFileNamesWritten);
}

const std::any* StatsSystem::FindStat(const std::string& name) const {
    const auto it = mStats.find(name);
    return it == mStats.end() ? nullptr : &it->second;
}

bool StatsSystem::IsFileOpen() const {
    // good() also turns false after a failed write, or after the failbit Init sets when no folder
    // exists.
    return mFile.is_open() && mFile.good();
}

namespace StatsSys {

void Init() { StatsSystem::getInstance()->Init(); }
void Terminate() { StatsSystem::getInstance()->Terminate(); }
void AddStat(const std::string& name, const std::any& value) { StatsSystem::getInstance()->AddStat(name, value); }
void SetStats(const std::string& name, const std::any& value) { StatsSystem::getInstance()->SetStats(name, value); }
void RemoveStat(const std::string& name) { StatsSystem::getInstance()->RemoveStat(name); }
void ClearStats() { StatsSystem::getInstance()->ClearStats(); }
void IncrementStats(const std::string& name, const std::any& value) {
    StatsSystem::getInstance()->IncrementStats(name, value);
}
void DecrementStats(const std::string& name, const std::any& value) {
    StatsSystem::getInstance()->DecrementStats(name, value);
}
void SetHeader(std::string text) { StatsSystem::getInstance()->SetHeader(std::move(text)); }
void SetFooter(std::string text) { StatsSystem::getInstance()->SetFooter(std::move(text)); }
void PrintStatsToConsole() { StatsSystem::getInstance()->PrintStatsToConsole(); }
void PrintStatsToFile() { StatsSystem::getInstance()->PrintStatsToFile(); }
void PrintStatsToCSVConsole() { StatsSystem::getInstance()->PrintStatsToCSVConsole(); }
void PrintStatsToCSVFile() { StatsSystem::getInstance()->PrintStatsToCSVFile(); }

}  // namespace StatsSys
