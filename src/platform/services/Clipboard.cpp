/*
 * Routes Get to the installed clipboard; Install remembers the one it replaces, and Uninstall,
 * also run on destruction, restores that one only while this clipboard is still current.
 */
#include "platform/services/Clipboard.h"

namespace Brindle::Platform {
namespace {
Clipboard* g_clipboard = nullptr;
}  // namespace

Clipboard::~Clipboard() { Uninstall(); }

Clipboard& Clipboard::Get() {
    if (g_clipboard) return *g_clipboard;
    static Clipboard fallback;
    return fallback;
}

void Clipboard::Install() {
    if (installed_) return;
    previous_ = g_clipboard;
    g_clipboard = this;
    installed_ = true;
}

void Clipboard::Uninstall() {
    if (!installed_) return;
    if (g_clipboard == this) g_clipboard = previous_;
    installed_ = false;
}

}  // namespace Brindle::Platform
