// The log mail: the body of the last lines, the link with the device block, the escaping, the
// redaction of secrets and chat, and the recipients that only the settings name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devtools/DevToolSettings.h"
#include "devtools/LogCatching.h"
#include "devtools/MailSender.h"
#include "devtools/UILogScene.h"
#include "platform/engine/Log.h"
#include "support/TestEngine.h"

namespace Brindle {
namespace {

std::vector<LogData> Lines(int n) {
    std::vector<LogData> lines;
    // Numbering starts at 1, so the last line's number equals the count, which the cases below
    // rely on.
    for (int i = 1; i <= n; ++i) lines.push_back({LogType::Log, "line " + std::to_string(i), "", "10:00:00"});
    return lines;
}

TEST(LogMail, TheBodyIsTheLastFiftyLinesOldestFirstWithKindTimeAndStack) {
    const std::vector<LogData> lines{{LogType::Warning, "slow network", "", "09:15:02"},
                                     {LogType::Exception, "null board", "at GameBoard.Init()\nat Main()", "09:15:03"}};
    // Each entry ends its message with a blank and a line break, then comes the stack, then two
    // line breaks. With an empty stack this leaves three breaks in a row.
    EXPECT_EQ(UILogScene::MailBody(lines),
              "<09:15:02> <Warning> : slow network \n\n\n"
              "<09:15:03> <Exception> : null board \nat GameBoard.Init()\nat Main()\n\n");
    struct Case {
        int lines, first, count;
    };
    // Of 80 lines the last 50 are kept, so the first is 80 - 50 + 1 = 31. At exactly 50 nothing is
    // cut.
    for (Case c : {Case{30, 1, 30}, Case{50, 1, 50}, Case{80, 31, 50}}) {
        const std::string body = UILogScene::MailBody(Lines(c.lines));
        int count = 0;
        for (auto at = body.find("<Log>"); at != std::string::npos; at = body.find("<Log>", at + 1)) ++count;
        EXPECT_EQ(count, c.count) << c.lines;
        EXPECT_EQ(body.rfind("<10:00:00> <Log> : line " + std::to_string(c.first) + " \n", 0), 0u) << c.lines;
        EXPECT_NE(body.find(": line " + std::to_string(c.lines) + " \n"), std::string::npos) << c.lines;
    }
    EXPECT_EQ(UILogScene::MailTitle("Brindle", "1.0.3.45"), "Brindle error 1.0.3.45");
}

TEST(LogMail, TheLinkCarriesTheRecipientsTheEscapedSubjectAndTheDeviceBlockBeforeTheBody) {
    MailSender::DeviceDetails device{"Desktop", "Linux 6.1", 0, 7951};
    // The commas between recipients stay bare, while subject and body are percent-escaped: a blank
    // is %20 and never a plus, and a line break is %0A. A plus in the text must become %2B to
    // survive.
    EXPECT_EQ(MailSender::MailLink({"dev1@example.org", "dev2@example.org"}, "Brindle error 1.0", "<09:15:02> <Log> : a+b=c & d \n\n\n",
                                   device),
              "mailto:dev1@example.org,dev2@example.org?subject=Brindle%20error%201.0&body="
              "%2A%2A%2A%2A%2A%2A%2A%2A%0ADevice%20Model%20%3A%20Desktop%0A%0ADevice%20OS%20%3A%20Linux%206.1%0A%0A"
              "GraphicsMemorySize%20%3A%200%0A%0ASystemMemorySize%20%3A%207951%0A%0A%2A%2A%2A%2A%2A%2A%2A%2A%0A"
              "%3C09%3A15%3A02%3E%20%3CLog%3E%20%3A%20a%2Bb%3Dc%20%26%20d%20%0A%0A%0A");
    // Letters and the marks ~ _ . - pass unchanged. A letter outside ASCII is escaped byte by byte
    // in UTF-8, so é gives two escapes.
    EXPECT_EQ(MailSender::EscapeURL("a b+c~_.-é"), "a%20b%2Bc~_.-%C3%A9");
}

// Both the message and the stack are redacted. The name before the equals sign stays readable, and
// the closing bracket after the second value is kept.
TEST(LogMail, TheMailBodyIsRedacted) {
    const std::vector<LogData> lines{{LogType::Error, "token=zzz", "at Send(password=p)", "01:02:03"}};
    EXPECT_EQ(UILogScene::MailBody(lines), "<01:02:03> <Error> : token=*** \nat Send(password=***)\n\n");
}

TEST(LogMail, OnlyMailAddressesFromTheSettingsReceiveIt) {
    Testing::TestEngine engine;
    Platform::Log::SetEcho(false);
    // One of five entries survives. The others carry a query that would add a further recipient,
    // lack the at sign, are a number and not a text, or have two at signs.
    const DevToolSettings s = DevToolSettings::Parse(
        R"({"productName":"Brindle","logMailRecipients":["dev@example.org","x@y?cc=evil@z","no-at-sign",7,"two@@at"],"toolServerURL":""})");
    EXPECT_EQ(s.logMailRecipients, std::vector<std::string>{"dev@example.org"});
    // Valid JSON that is not an object gives settings without recipients.
    EXPECT_EQ(DevToolSettings::Parse("[1]").logMailRecipients.size(), 0u);

    DevToolSettings::Get() = DevToolSettings::Parse(R"({"logMailRecipients":[]})");
    // Without a recipient the call reports false and opens no address.
    EXPECT_FALSE(MailSender::ShareMail("t", "m"));
    EXPECT_TRUE(engine.device().openedAddresses().empty()) << "no built-in recipient";
    DevToolSettings::Get() = s;
    EXPECT_TRUE(MailSender::ShareMail("t", "m"));
    ASSERT_EQ(engine.device().openedAddresses().size(), 1u);
    EXPECT_EQ(engine.device().openedAddresses()[0].rfind("mailto:dev@example.org?subject=t&body=", 0), 0u);
    DevToolSettings::Unload();
    Platform::Log::SetEcho(true);
}

TEST(LogMail, TheLogScenesMailButtonSendsTheCaughtLines) {
    Testing::TestEngine engine;
    Platform::Log::SetEcho(false);
    DevToolSettings::Get() = DevToolSettings::Parse(R"({"productName":"Brindle","logMailRecipients":["dev@example.org"]})");
    LogCatching::Create(engine);
    // The catcher has to be started by this frame before the error is logged, or the mail would
    // not contain it.
    engine.Frame();
    Platform::Log::Error("board missing");
    UILogScene::Load(engine);
    engine.Frame();
    engine.TapOn(*engine.Find("LogScene/BtnShare"));
    ASSERT_EQ(engine.device().openedAddresses().size(), 1u);
    const std::string& link = engine.device().openedAddresses()[0];
    EXPECT_EQ(link.rfind("mailto:dev@example.org?subject=Brindle%20error%20&body=", 0), 0u) << link;
    // The caught line is looked up in its escaped form, since the body is already part of the
    // link.
    EXPECT_NE(link.find("%3CError%3E%20%3A%20board%20missing%20%0A"), std::string::npos) << link;
    DevToolSettings::Unload();
    Platform::Log::SetEcho(true);
}

}  // namespace
}  // namespace Brindle
