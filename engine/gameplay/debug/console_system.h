#pragma once

#include <array>
#include <cstdarg>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

// The debug console: a log of text lines, four commands, a history of entered
// lines with Up/Down recall and Tab completion of command names.
//
// The text logic (log, commands, history, completion) needs no ImGui context
// and no back end; only Draw talks to ImGui, and InputCallback merely forwards
// the input line's key events to the completion and history functions.
class Console {
public:
    static constexpr int kInputSize = 256;     // input line, terminator included
    static constexpr int kLogLineSize = 1024;  // one formatted log line, terminator included
    static constexpr int kHistoryShown = 10;   // entries listed by HISTORY

    // The one console, created on first use and destroyed at process exit.
    static Console& getInstance();

    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    // Formats with the printf rules and appends the result to the log; texts
    // longer than kLogLineSize - 1 characters are cut. A null format is ignored.
    void AddLog(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AddLogV(const char* format, va_list args) __attribute__((format(printf, 2, 0)));
    void ClearLog();

    // Echoes the line, records it in the history (one entry per line, letter
    // case ignored, spelled as last entered) and runs the matching command.
    void RunCommand(const char* line);

    // What Enter in the input line does: trailing blanks are removed, a line
    // left non-empty is run, and the buffer is emptied. Returns true when a
    // command ran.
    bool SubmitInput(char* buffer);

    // One replacement in the input line: `length` bytes from `start` become `text`.
    struct TextEdit {
        int start = 0;
        int length = 0;
        std::string text;
    };
    // Tab completion of the word that ends at `cursor` in `line`. Logs the
    // no-match line or the list of candidates as needed; returns the edit to
    // apply to the line, or nothing when the line stays as it is.
    std::optional<TextEdit> Complete(std::string_view line, int cursor);

    // Up/Down through the history. Return true when the position changed;
    // HistoryText is then what the input line shows (empty at position -1).
    bool HistoryUp();
    bool HistoryDown();
    const char* HistoryText() const;

    // The ImGui input-line callback (completion and history events).
    int InputCallback(ImGuiInputTextCallbackData* data);
    static int InputCallbackStub(ImGuiInputTextCallbackData* data);

    // Draws the console window; needs an ImGui frame in progress.
    void Draw(const char* title, bool* open);

    const std::vector<std::string>& Items() const { return mItems; }
    const std::vector<std::string>& History() const { return mHistory; }
    int HistoryPos() const { return mHistoryPos; }
    static const std::array<const char*, 4>& Commands();

    // Forgets log, history and input, then logs the welcome line again, as at
    // creation. Lets tests start from a known console.
    void Reset();

    char InputBuf[kInputSize];
    bool AutoScroll = true;
    bool ScrollToBottom = false;

private:
    Console();
    ~Console() = default;

    void DrawLog(bool copyToClipboard);

    std::vector<std::string> mItems;
    std::vector<std::string> mHistory;
    int mHistoryPos = -1;
    ImGuiTextFilter mFilter;
};
