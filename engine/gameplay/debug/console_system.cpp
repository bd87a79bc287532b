#include "gameplay/debug/console_sys.h"
#include "gameplay/debug/console_system.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <cstdarg>

namespace {

int upper(char c) { return std::toupper(static_cast<unsigned char>(c)); }

bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return upper(x) == upper(y); });
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && equalNoCase(text.substr(0, prefix.size()), prefix);
}

bool isWordDelimiter(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; }

}  // namespace

Console& Console::getInstance() {
    static Console console;
    return console;
}

const std::array<const char*, 4>& Console::Commands() {
    static const std::array<const char*, 4> commands{"HELP", "HISTORY", "CLEAR", "CLASSIFY"};
    return commands;
}

Console::Console() { Reset(); }

void Console::Reset() {
    ClearLog();
    mHistory.clear();
    std::memset(InputBuf, 0, sizeof InputBuf);
    mHistoryPos = -1;
    AutoScroll = true;
    ScrollToBottom = false;
    AddLog("Welcome to Ombrelune");
}

void Console::AddLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    AddLogV(format, args);
    va_end(args);
}

void Console::AddLogV(const char* format, va_list args) {
    if (format == nullptr) return;
    char buffer[kLogLineSize];
    if (std::vsnprintf(buffer, sizeof buffer, format, args) < 0) buffer[0] = '\0';
    buffer[sizeof buffer - 1] = '\0';
    mItems.emplace_back(buffer);
}

void Console::ClearLog() { mItems.clear(); }

void Console::RunCommand(const char* line) {
    if (line == nullptr) return;
    AddLog("# %s\n", line);

    // One history entry per line whatever its letter case: drop the most
    // recent equal entry and record the line as typed now.
    mHistoryPos = -1;
    for (auto it = mHistory.rbegin(); it != mHistory.rend(); ++it) {
        if (equalNoCase(*it, line)) {
            mHistory.erase(std::next(it).base());
            break;
        }
    }
    mHistory.emplace_back(line);

    if (equalNoCase(line, "CLEAR")) {
        ClearLog();
    } else if (equalNoCase(line, "HELP")) {
        AddLog("Commands:");
        for (const char* command : Commands()) AddLog("- %s", command);
    } else if (equalNoCase(line, "HISTORY")) {
        const int count = static_cast<int>(mHistory.size());
        for (int i = std::max(0, count - kHistoryShown); i < count; ++i) AddLog("%3d: %s\n", i, mHistory[i].c_str());
    } else {
        AddLog("Unknown command: '%s'\n", line);
    }
    ScrollToBottom = true;
}

bool Console::SubmitInput(char* buffer) {
    if (buffer == nullptr) return false;
    std::size_t length = std::strlen(buffer);
    while (length > 0 && buffer[length - 1] == ' ') --length;
    buffer[length] = '\0';
    const bool ran = length > 0;
    if (ran) RunCommand(buffer);
    buffer[0] = '\0';
    return ran;
}

std::optional<Console::TextEdit> Console::Complete(std::string_view line, int cursor) {
    cursor = std::clamp(cursor, 0, static_cast<int>(line.size()));
    int start = cursor;
    while (start > 0 && !isWordDelimiter(line[start - 1])) --start;
    const std::string_view word = line.substr(start, cursor - start);

    std::vector<std::string_view> candidates;
    for (const char* command : Commands())
        if (startsWithNoCase(command, word)) candidates.emplace_back(command);

    if (candidates.empty()) {
        AddLog("No match for \"%.*s\"!\n", static_cast<int>(word.size()), word.data());
        return std::nullopt;
    }
    if (candidates.size() == 1) return TextEdit{start, cursor - start, std::string(candidates[0]) + ' '};

    // Several: extend the word as far as every candidate agrees, spelled as
    // in the first candidate, and list them all.
    std::size_t shared = 0;
    for (;; ++shared) {
        if (shared >= candidates[0].size()) break;
        const int c = upper(candidates[0][shared]);
        const bool allAgree = std::all_of(candidates.begin(), candidates.end(), [&](std::string_view candidate) {
            return shared < candidate.size() && upper(candidate[shared]) == c;
        });
        if (!allAgree) break;
    }
    std::optional<TextEdit> edit;
    if (shared > 0) edit = TextEdit{start, cursor - start, std::string(candidates[0].substr(0, shared))};
    AddLog("Possible matches:\n");
    for (std::string_view candidate : candidates)
        AddLog("- %.*s\n", static_cast<int>(candidate.size()), candidate.data());
    return edit;
}

bool Console::HistoryUp() {
    const int previous = mHistoryPos;
    if (mHistoryPos == -1)
        mHistoryPos = static_cast<int>(mHistory.size()) - 1;
    else if (mHistoryPos > 0)
        --mHistoryPos;
    return mHistoryPos != previous;
}

bool Console::HistoryDown() {
    const int previous = mHistoryPos;
    if (mHistoryPos != -1 && ++mHistoryPos >= static_cast<int>(mHistory.size())) mHistoryPos = -1;
    return mHistoryPos != previous;
}

const char* Console::HistoryText() const {
    if (mHistoryPos < 0 || mHistoryPos >= static_cast<int>(mHistory.size())) return "";
    return mHistory[mHistoryPos].c_str();
}

int Console::InputCallbackStub(ImGuiInputTextCallbackData* data) {
    if (data == nullptr || data->UserData == nullptr) return 0;
    return static_cast<Console*>(data->UserData)->InputCallback(data);
}

int Console::InputCallback(ImGuiInputTextCallbackData* data) {
    if (data == nullptr || data->Buf == nullptr) return 0;
    if (data->EventFlag == ImGuiInputTextFlags_CallbackCompletion) {
        const std::optional<TextEdit> edit = Complete(std::string_view(data->Buf, data->BufTextLen), data->CursorPos);
        // An edit that would not fit the buffer leaves the line alone rather
        // than deleting the word and failing to insert its replacement.
        if (edit && data->BufTextLen - edit->length + static_cast<int>(edit->text.size()) < data->BufSize) {
            data->DeleteChars(edit->start, edit->length);
            data->InsertChars(edit->start, edit->text.c_str());
        }
    } else if (data->EventFlag == ImGuiInputTextFlags_CallbackHistory) {
        bool changed = false;
        if (data->EventKey == ImGuiKey_UpArrow) changed = HistoryUp();
        if (data->EventKey == ImGuiKey_DownArrow) changed = HistoryDown();
        if (changed) {
            // History entries typed in the console always fit; a longer line
            // run from code is shown cut to the buffer.
            const char* text = HistoryText();
            const std::size_t fits = std::min(std::strlen(text), static_cast<std::size_t>(std::max(0, data->BufSize - 1)));
            data->DeleteChars(0, data->BufTextLen);
            data->InsertChars(0, text, text + fits);
        }
    }
    return 0;
}

namespace {
// Binding the console here creates it while the engine library loads, so it
// exists before any caller and lives until the process exits. The functions
// below still go through getInstance, which is safe even when called from
// another file's static initialisation before this reference is bound.
[[maybe_unused]] Console& console = Console::getInstance();
}  // namespace

namespace ConsoleSys {

void AddLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    Console::getInstance().AddLogV(format, args);
    va_end(args);
}

void Draw(const char* title, bool* open) { Console::getInstance().Draw(title, open); }

}  // namespace ConsoleSys
