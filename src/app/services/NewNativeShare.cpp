/*
 * Makes one aimed copy of a send intent for each app that can take the text and hands the copies
 * to the platform's chooser. The one-argument Share fills in plain text without a subject or
 * chooser title and passes on to the four-argument one, which does the work. When the filter
 * leaves no target it logs and returns, before the chooser and the popup.
 */
#include "app/services/NewNativeShare.h"

#include "data/TextDataManager.h"
#include "platform/engine/Log.h"
#include "platform/services/WebView.h"
#include "ui/UISystemPopup.h"

namespace Brindle {

using Platform::Log;
using Platform::ShareSheet;

namespace {

// The platform's number of an alert dialog's negative button.
constexpr int kButtonNegative = -2;

}  // namespace

void NewNativeShare::Share(const std::string& text) {
    Log::Info("NewNativeShare:Share( " + text + " ) ");
    Share(text, "", "text/plain", "");
}

void NewNativeShare::Share(const std::string& body, const std::string& subject, const std::string& mimeType,
                           const std::string& chooserTitle) {
    ShareSheet& sheet = ShareSheet::Get();
    const ShareSheet::Intent send{kActionSend, mimeType, subject, body, "", "", "", ""};
    const std::vector<ShareSheet::Target> targets = sheet.QueryTargets(send);
    std::vector<ShareSheet::Intent> labelled;
    for (std::size_t number = 0; number < targets.size(); ++number) {
        const ShareSheet::Target& target = targets[number];
        if (target.packageName.find("facebook") != std::string::npos) continue;
        ShareSheet::Intent aimed = send;
        aimed.packageName = target.packageName;
        aimed.className = target.activityName;
        // The number is the place in the unfiltered list, counted from 0, so a skipped target
        // leaves a gap: of three targets with the second skipped, the labels end in [0] and [2].
        aimed.label = target.label + " [" + std::to_string(number) + "]";
        aimed.icon = target.icon;
        labelled.push_back(std::move(aimed));
    }
    if (labelled.empty()) {
        Log::Info("NewNativeShare : no target to share with");
        return;
    }
    // The chooser takes one intent as its base and the others as a list, so the first is taken
    // out; left in, it would be handed over twice. The empty check above is what makes front()
    // valid.
    const ShareSheet::Intent base = labelled.front();
    labelled.erase(labelled.begin());
    sheet.StartChooser(base, chooserTitle, labelled);
    // Without a share sheet (the desktop) the text only goes to the clipboard: the player is told.
    if (!ShareSheet::Installed())
        if (UISystemPopup* dialog = UISystemPopup::instance)
            dialog->Open(TextDataManager::GetSystemText("SYSTEM_SHARE_ON_CLIPBOARD", true), UISystemPopup::OnClickSystemButton{});
}

void NewNativeShare::ShowDialog(const std::string& title, const std::string& msg) {
    UISystemPopup* dialog = UISystemPopup::instance;
    if (!dialog) return;
    dialog->Open(
        title, msg, "No", [] { Log::Info("btn clicked: " + std::to_string(kButtonNegative)); }, "Yes",
        [] { Share("a1a1", "b1b1", "text/plain", "Choose application"); });
}

}  // namespace Brindle
