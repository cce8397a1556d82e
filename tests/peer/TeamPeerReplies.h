#pragma once
// The reply bodies of the team stand-in's commands.
#include <string>

#include "net/web/records/WebJson.h"
#include "net/web/records/WebRecords.h"
#include "peer/WebPeer.h"

namespace Brindle::Testing::TeamPeerReplies {

template <class Record> std::string Reply(const Record& record) {
    return WebPeer::ReplyText(Record::className, WebJson::Write(record));
}

// A refusal the client's error callback reads by its code.
inline std::string Refusal(const std::string& code) {
    ToC_ERROR error;
    error.errorPopup = P_Popup{"ERROR", code, "", code, "OK", "", "", {}};
    return WebPeer::ReplyText(ToC_ERROR::className, WebJson::Write(error));
}

}  // namespace Brindle::Testing::TeamPeerReplies
