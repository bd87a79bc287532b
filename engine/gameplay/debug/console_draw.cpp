// The console window. Everything here talks to ImGui; the text logic it calls
// lives in console_system.cpp.
#include "gameplay/debug/console_system.h"
#include "gameplay/debug/ig_system.h"

namespace {

// Text colour for log lines that contain "[error]".
const ImVec4 kErrorColour(1.0f, 0.4f, 0.4f, 1.0f);
// Text colour for lines starting with "# ", which is how RunCommand echoes each entered line.
const ImVec4 kEchoColour(1.0f, 0.8f, 0.6f, 1.0f);

}  // namespace

void Console::Draw(const char* title, bool* open) {
    // Begin and End need a frame in progress, so a call outside a frame or without a title draws
    // nothing.
    if (title == nullptr || !IGSystem::FrameInProgress()) return;

    ImGui::SetNextWindowSize(ImVec2(520, 600), ImGuiCond_FirstUseEver);
    // End must match Begin even when Begin returns false (collapsed or clipped window); nothing
    // else is drawn then.
    if (!ImGui::Begin(title, open)) {
        ImGui::End();
        return;
    }

    // Right click on the title bar.
    if (ImGui::BeginPopupContextItem()) {
        // Writes through open only when the caller passed a flag.
        if (ImGui::MenuItem("Close Console") && open != nullptr) *open = false;
        ImGui::EndPopup();
    }

    ImGui::TextWrapped(
        "This example implements a console with basic coloring, completion (TAB key) and history (Up/Down keys). "
        "A more elaborate implementation may want to store entries along with extra data such as timestamp, "
        "emitter, etc.");
    ImGui::TextWrapped("Enter 'HELP' for help.");

    if (ImGui::SmallButton("Add Debug Text")) {
        // The first line carries the log size before the three lines are added, e.g. 5 existing
        // lines give "5 some text".
        AddLog("%d some text", static_cast<int>(mItems.size()));
        AddLog("some more text");
        AddLog("display very important message here!");
    }
    ImGui::SameLine();
    if (ImGui::SmallButton("Add Debug Error")) AddLog("[error] something went wrong");
    ImGui::SameLine();
    if (ImGui::SmallButton("Clear")) ClearLog();
    ImGui::SameLine();
    // Only recorded here; DrawLog wraps the shown lines in LogToClipboard/LogFinish, so lines
    // hidden by the filter are not copied.
    const bool copyToClipboard = ImGui::SmallButton("Copy");

    ImGui::Separator();

    // BeginPopup runs before the button that opens it, so a click shows the popup from the next
    // frame on.
    if (ImGui::BeginPopup("Options")) {
        ImGui::Checkbox("Auto-scroll", &AutoScroll);
        ImGui::EndPopup();
    }
    if (ImGui::Button("Options")) ImGui::OpenPopup("Options");
    ImGui::SameLine();
    mFilter.Draw("Filter (\"incl,-excl\") (\"error\")", 180);
    ImGui::Separator();

    DrawLog(copyToClipboard);

    ImGui::Separator();

    bool reclaimFocus = false;
    const ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue | ImGuiInputTextFlags_CallbackCompletion |
                                      ImGuiInputTextFlags_CallbackHistory;
    // With EnterReturnsTrue this is true only on Enter; this console travels as UserData so the
    // static stub can hand Tab and Up/Down events to InputCallback.
    if (ImGui::InputText("Input", InputBuf, sizeof InputBuf, flags, &Console::InputCallbackStub, this)) {
        SubmitInput(InputBuf);
        reclaimFocus = true;
    }

    // Keep the keyboard on the input line: on first appearance and after Enter.
    ImGui::SetItemDefaultFocus();
    // -1 targets the previous widget, the input line, so typing continues there after Enter.
    if (reclaimFocus) ImGui::SetKeyboardFocusHere(-1);

    ImGui::End();
}

void Console::DrawLog(bool copyToClipboard) {
    // Leave room for one separator and one input line below the log.
    const float footerHeight = ImGui::GetStyle().ItemSpacing.y + ImGui::GetFrameHeightWithSpacing();
    ImGui::BeginChild("ScrollingRegion", ImVec2(0, -footerHeight), false, ImGuiWindowFlags_HorizontalScrollbar);
    if (ImGui::BeginPopupContextWindow()) {
        if (ImGui::Selectable("Clear")) ClearLog();
        ImGui::EndPopup();
    }

    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, 1));
    if (copyToClipboard) ImGui::LogToClipboard();
    for (const std::string& item : mItems) {
        if (!mFilter.PassFilter(item.c_str(), item.c_str() + item.size())) continue;

        // A line can match both tests; the error colour wins then.
        const bool isError = item.find("[error]") != std::string::npos;
        const bool isEcho = item.compare(0, 2, "# ") == 0;
        // Push and pop share one condition so the colour stack stays balanced.
        if (isError || isEcho) ImGui::PushStyleColor(ImGuiCol_Text, isError ? kErrorColour : kEchoColour);
        ImGui::TextUnformatted(item.c_str(), item.c_str() + item.size());
        if (isError || isEcho) ImGui::PopStyleColor();
    }
    if (copyToClipboard) ImGui::LogFinish();

    // Follow new lines when asked to, or when the view already sat at the end.
    if (ScrollToBottom || (AutoScroll && ImGui::GetScrollY() >= ImGui::GetScrollMaxY())) ImGui::SetScrollHereY(1.0f);
    // ScrollToBottom is a one-frame request set by RunCommand.
    ScrollToBottom = false;

    // Pops the tighter item spacing pushed before the loop, inside the child it belongs to.
    ImGui::PopStyleVar();
    ImGui::EndChild();
}
