#pragma once
// The device clipboard. Without a backend it holds the text in memory; the desktop backend installs
// one that reaches the system clipboard.
//
//   Clipboard::Get().SetText(userId);
//   std::string pasted = Clipboard::Get().GetText();
#include <string>
#include <string_view>

namespace Brindle::Platform {

class Clipboard {
public:
    virtual ~Clipboard();
    static Clipboard& Get();  // the installed clipboard, else a process-wide in-memory one
    void Install();
    void Uninstall();

    virtual void SetText(std::string_view text) { text_ = std::string(text); }
    virtual std::string GetText() const { return text_; }

private:
    std::string text_;
    Clipboard* previous_ = nullptr;
    bool installed_ = false;
};

}  // namespace Brindle::Platform
