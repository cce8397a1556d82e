#pragma once
// What the system dialog shows: texts, button labels and the action keywords of its buttons.
#include <string>

#include "net/web/records/WebRecords.h"

namespace Brindle {

class UISystemPopupData {
public:
    UISystemPopupData() { Init(); }
    UISystemPopupData(std::string text, bool isUseCancelButton);
    UISystemPopupData(std::string title, std::string text, bool isUseCancelButton);
    // button and close are split at ",": label, then action keyword (with an optional ":" option).
    explicit UISystemPopupData(const P_Popup& popup);

    const std::string& type() const { return _type; }
    const std::string& title() const { return _title; }
    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    const std::string& link() const { return _link; }
    const std::string& textOK() const { return _textOK; }
    const std::string& actionOK() const { return _actionOK; }
    bool isUseCancelButton() const { return _isUseCancelButton; }
    const std::string& textCancel() const { return _textCancel; }
    const std::string& actionCancel() const { return _actionCancel; }

private:
    void Init();
    std::string _type, _title, _text, _link, _textOK, _actionOK;
    bool _isUseCancelButton = false;
    std::string _textCancel, _actionCancel;
};

}  // namespace Brindle
