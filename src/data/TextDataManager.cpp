/*
 * Holds the game, system and nickname texts as one table per language and answers lookups by text
 * id in the current language. The sets are static and are filled either from built-in files by the
 * Read methods or from downloaded text by the Patch methods; both go through LoadData, which
 * replaces a set only when the whole text was read. Lookups pick the table by the current file
 * code on each call, so a language change needs no reload when its table is present. The instance
 * only connects GetText to TextLookup.
 */
#include "data/TextDataManager.h"

#include "data/DataTable.h"
#include "platform/engine/Log.h"
#include "data/GameOptions.h"
#include "data/ResourceManager.h"
#include "data/TextLookup.h"
#include "data/Util.h"
#include "platform/engine/Resources.h"

#include "base/Placeholders.h"
#include "base/Utf8.h"

#include <cwctype>
#include <locale.h>
#include <random>
#include <set>

namespace Brindle {

TextDataManager* TextDataManager::instance = nullptr;
TextTableSet TextDataManager::systemTextDatas_lang;
TextTableSet TextDataManager::nicknameTextDatas_lang;
TextTableSet TextDataManager::textDatas_lang;
// The table used by the latest GetText call; it is chosen anew on each call.
std::shared_ptr<TextTable> TextDataManager::textDatas;
// No value until a word list has been loaded, and then no word is refused.
std::optional<std::vector<std::string>> TextDataManager::invalidWords;

namespace {

// Lower case over all of Unicode (as the list's words are written), not only A to Z: a banned word
// typed in capitals of another script is still found. Without the C.UTF-8 character classes only A
// to Z are lowered.
std::string LowerCaseText(std::string_view text) {
    // Created once and kept for the life of the program. It is null when the system lacks this
    // locale, which the loop below tests.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    std::string out;
    out.reserve(text.size());
    // Works on whole code points, since lowering single bytes would break multi-byte characters.
    for (char32_t c : Base::DecodeUtf8(text)) {
        if (c >= 'A' && c <= 'Z') c = c - 'A' + 'a';
        else if (unicode && c > 0x7F) c = static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), unicode));
        Base::AppendUtf8(out, c);
    }
    return out;
}

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    size_t pos = 0;
    while ((pos = text.find(from, pos)) != std::string::npos) {
        text.replace(pos, from.size(), to);
        // Moves past the inserted text so that it is not searched again. The search text must not
        // be empty, or the loop would not end.
        pos += to.size();
    }
    return text;
}

// The tables hold a line break as the two characters backslash and n; this turns them into a real
// one.
std::string WithLineBreaks(std::string_view text) { return ReplaceAll(std::string(text), "\\n", "\n"); }

// Null when the set has no table for the current language; callers have to test for it.
std::shared_ptr<TextTable> TableOf(const TextTableSet& set) {
    auto it = set.find(TextDataManager::GetNowLanguageString());
    return it == set.end() ? nullptr : it->second;
}

bool IsChinese(int language) {
    return language == GameOptions::LANGUAGE_CHINESE_SIMPLIFIED ||
           language == GameOptions::LANGUAGE_CHINESE_TRADITIONAL;
}

// Pattern "Data/Text/data_text_{0}_{1}" with language "ko" becomes "Data/Text/data_text_ko_"
// followed by the game code. A pattern without "{1}" is left as it is there.
std::string BuiltInPath(std::string_view pattern, std::string_view language) {
    return ReplaceAll(ReplaceAll(std::string(pattern), "{0}", language), "{1}", TextDataManager::kGameCode);
}

// The set's English table serves the current language when the set has none of its own.
bool ServeEnglishIn(TextTableSet& set) {
    const std::string language = TextDataManager::GetNowLanguageString();
    if (set.count(language) != 0) return false;
    const auto english = set.find(TextDataManager::kFallbackLanguage);
    if (english == set.end()) return false;
    // Both keys share one table object, so a text that Convert rewrites under one is changed under
    // the other.
    set.emplace(language, english->second);
    return true;
}

// The built-in texts of the current language; English where none are written for it.
void ReadBuiltIn(std::string_view pattern, TextTableSet& set) {
    std::string path = BuiltInPath(pattern, TextDataManager::GetNowLanguageString());
    if (!Platform::Resources::Get().HasText(path)) path = BuiltInPath(pattern, TextDataManager::kFallbackLanguage);
    // Without a built-in file the set keeps what it had; the same holds when the file does not
    // load.
    if (auto text = ResourceManager::LoadResourceTextAsset(path)) {
        if (!TextDataManager::LoadData(*text, set)) Platform::Log::Error("error TextDataManager : " + path);
        ServeEnglishIn(set);
    }
}

} // namespace

void TextDataManager::Awake() {
    // The first instance stays and registers the lookup; a later one destroys its own game object.
    if (!instance) {
        instance = this;
        TextLookup::SetLookup([](std::string_view id, bool addTag) { return GetText(id, addTag); });
    } else if (instance != this) {
        Destroy(&gameObject());
    }
}

void TextDataManager::OnDestroy() {
    // A duplicate being destroyed must not remove the lookup that the first instance registered.
    if (instance == this) {
        instance = nullptr;
        TextLookup::SetLookup(nullptr);
    }
}

// Reads rows under a header row that names the languages. With header ID, ko, en the row TITLE, A,
// B stores A under TITLE in the ko table and B in the en table. Everything is built in a local
// set, so a faulty text returns false and the previous set stays in use.
bool TextDataManager::LoadData(std::string_view textData, TextTableSet& textDatas) {
    TextTableSet loaded;
    try {
        const std::vector<DataTableRow> rows = DataTable::GetJsonObject(textData);
        const DataTableRow* header = nullptr;
        for (const DataTableRow& row : rows) {
            if (row.name == DataTable::kHeaderName) {
                header = &row;
                break;
            }
        }
        std::vector<std::shared_ptr<TextTable>> columns;
        if (header) {
            for (size_t i = 0; i < header->cells.size(); ++i) {
                if (header->cells[i] == "ID") {
                    // The null entry keeps the column index equal to the cell index; the row loop
                    // skips it.
                    columns.push_back(nullptr);
                    continue;
                }
                auto table = std::make_shared<TextTable>();
                if (!loaded.emplace(header->cells[i], table).second) {
                    throw DataTableError("language \"" + header->cells[i] + "\" repeats in the header");
                }
                columns.push_back(table);
            }
        }
        for (const DataTableRow& row : rows) {
            if (row.name == DataTable::kHeaderName) continue;
            // A longer row has cells without a language and fails the load; this includes any
            // non-empty row when the header is missing. A shorter row is accepted and leaves the
            // texts of its last languages absent.
            if (row.cells.size() > columns.size()) {
                throw DataTableError("row \"" + row.name + "\" is longer than the header");
            }
            // Starts at 1 because cell 0 is the text id; a row without cells is passed over.
            for (size_t i = 1; i < row.cells.size(); ++i) {
                if (columns[i]) columns[i]->Add(row.cells[0], row.cells[i]);
            }
        }
    } catch (const DataTableError& e) {
        Platform::Log::Error(std::string("error TextDataManager LoadData : ") + e.what());
        return false;
    }
    // Tables handed out earlier stay valid, since their holders share ownership.
    textDatas = std::move(loaded);
    return true;
}

void TextDataManager::ReadText() { ReadBuiltIn("Data/Text/data_text_{0}_{1}", textDatas_lang); }
void TextDataManager::ReadSystemText() { ReadBuiltIn("Data/Text/data_system_text_{0}_{1}", systemTextDatas_lang); }
void TextDataManager::ReadNicknameText() { ReadBuiltIn("Data/Text/data_nickname_text_{0}", nicknameTextDatas_lang); }

bool TextDataManager::PatchText(std::string_view tableText) { return LoadData(tableText, textDatas_lang); }
bool TextDataManager::PatchSystemText(std::string_view text) { return LoadData(text, systemTextDatas_lang); }
bool TextDataManager::PatchNickname(std::string_view text) { return LoadData(text, nicknameTextDatas_lang); }

// Takes one word per line, ignores carriage returns and empty lines, and replaces the whole list.
// The words are stored as written, so they must be in lower case to match in
// IsContainsInvalidWords.
bool TextDataManager::PatchdInvalidWordData(std::string_view text) {
    std::vector<std::string> words;
    std::string line;
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n') {
            if (!line.empty()) words.push_back(std::move(line));
            // A moved-from string has an unspecified value, so it is cleared before the next line
            // is collected.
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    // The last line may come without a line feed.
    if (!line.empty()) words.push_back(std::move(line));
    invalidWords = std::move(words);
    return true;
}

// Changes the stored text itself for Chinese, so the full-width marks are replaced once and later
// calls find none. Line breaks and tags go only into the returned copy.
std::string TextDataManager::Convert(std::string& stored, bool addTag) {
    if (IsChinese(GetNowLanguage())) {
        stored = ReplaceAll(ReplaceAll(ReplaceAll(std::move(stored), "，", ","), "！", "!"), "？", "?");
    }
    std::string text = WithLineBreaks(stored);
    return addTag ? Util::AddTagText(text) : text;
}

std::string TextDataManager::GetText(std::string_view textId, bool addTag) {
    textDatas = TableOf(textDatas_lang);
    std::string* stored = textDatas ? textDatas->Find(textId) : nullptr;
    // A missing text shows its id, which also makes the gap visible on screen.
    if (!stored) return std::string(textId);
    return Convert(*stored, addTag);
}

// Tags are added before the values are filled in, so AddTagText does not see the values.
// Placeholders that do not fit give an error text instead of a half-filled one.
std::string TextDataManager::GetText(std::string_view textId, bool addTag, std::span<const std::string> args) {
    const std::string text = GetText(textId, addTag);
    if (auto formatted = FormatText(text, args, true)) return *formatted;
    Platform::Log::Error("error GetText format <" + std::string(textId) + ">");
    return "TEXT ID ERROR : " + std::string(textId);
}

std::string TextDataManager::GetSystemText(std::string_view textId, bool addTag) {
    auto table = TableOf(systemTextDatas_lang);
    std::string* stored = table ? table->Find(textId) : nullptr;
    if (!stored) return "SYSTEM ID : " + std::string(textId);
    return Convert(*stored, addTag);
}

std::string TextDataManager::GetSystemText(std::string_view textId, bool addTag, std::span<const std::string> args) {
    // A system text whose placeholders do not fit its values still shows: the placeholders
    // without a value stay as written.
    return *FormatText(GetSystemText(textId, addTag), args, false);
}

// Compares with the stored form, in which a line break is still backslash and n. The first match
// wins when several ids share a text, and an empty result means that none was found.
std::string TextDataManager::GetTextId(std::string_view val) {
    if (auto table = TableOf(textDatas_lang)) {
        for (const auto& [id, text] : table->entries()) {
            if (text == val) return id;
        }
    }
    return {};
}

std::vector<std::string> TextDataManager::GetTexts(std::string_view textId) {
    std::vector<std::string> texts;
    if (auto table = TableOf(textDatas_lang)) {
        for (const auto& [id, text] : table->entries()) {
            // Matches part of the id, so "TIP_" returns the texts of TIP_1 and TIP_2 alike.
            if (id.find(textId) != std::string::npos) texts.push_back(Util::AddTagText(WithLineBreaks(text)));
        }
    }
    return texts;
}

std::string TextDataManager::GetRandomNicknameText() {
    auto table = TableOf(nicknameTextDatas_lang);
    // The empty case must leave here, because size() - 1 would wrap to a huge upper bound below.
    if (!table || table->empty()) return "NICKNAME TEXT ERROR";
    static std::mt19937 random{std::random_device{}()};
    // Both ends are included, hence the minus one: 5 names give indexes 0 to 4.
    std::uniform_int_distribution<size_t> pick(0, table->size() - 1);
    return WithLineBreaks(table->entries()[pick(random)].second);
}

std::string TextDataManager::GetGameChatText(int txtIndex) {
    return GetText("GAME_CHAT_CONTENT_" + std::to_string(txtIndex), true);
}

// Finds a word inside longer ones too: "bad" in the list refuses "BADGE", since the value is
// lowered first.
bool TextDataManager::IsContainsInvalidWords(std::string_view value) {
    if (!invalidWords) return false;
    const std::string lower = LowerCaseText(value);
    for (const std::string& word : *invalidWords) {
        if (lower.find(word) != std::string::npos) return true;
    }
    return false;
}

int TextDataManager::GetNowLanguage() { return GameOptions::GetLanguageCode(); }
std::string TextDataManager::GetNowLanguageString() { return std::string(FileCodeOf(GetNowLanguage())); }
std::string TextDataManager::GetServerSendNowLanguageString() { return std::string(ServerCodeOf(GetNowLanguage())); }
std::string TextDataManager::GetNowLanguageFontWeightString() { return std::string(FontWeightOf(GetNowLanguage())); }

std::shared_ptr<TextTable> TextDataManager::GetTextDatasFromNowLanguage() { return TableOf(textDatas_lang); }
std::shared_ptr<TextTable> TextDataManager::GetSystemTextDatasFromNowLanguage() { return TableOf(systemTextDatas_lang); }
std::shared_ptr<TextTable> TextDataManager::GetNicknameTextDatasFromNowLanguage() {
    return TableOf(nicknameTextDatas_lang);
}

// The result is both part of the file name and the key into the text sets, so it must equal the
// language names in the tables' header rows.
std::string_view TextDataManager::FileCodeOf(int language) {
    switch (language) {
    case 14: return "fr";
    case 15: return "de";
    case 22: return "ja";
    case 23: return "ko";
    case 28: return "pt";
    case 30: return "ru";
    case 34: return "es";
    case 36: return "th";
    case 40: return "cs";
    case 41: return "ct";
    default: return "en";  // English, Italian, Turkish and every other language
    }
}

// Coarser than FileCodeOf: language 14 reads "fr" files but is sent as "en".
std::string_view TextDataManager::ServerCodeOf(int language) {
    switch (language) {
    case 22: return "ja";
    case 23: return "ko";
    default: return "en";
    }
}

std::string_view TextDataManager::FontWeightOf(int language) {
    switch (language) {
    case 14:
    case 15:
    case 22:
    case 28:
    case 30:
    case 34: return "100";
    case 23: return "200";
    case 36:
    case 40:
    case 41: return "500";
    default: return "300";
    }
}

// Strict gives no value when a placeholder has no argument; otherwise the placeholder is kept as
// written.
std::optional<std::string> TextDataManager::FormatText(std::string_view text, std::span<const std::string> args,
                                                       bool strict) {
    return Base::FillPlaceholders(text, args, strict ? Base::PlaceholderMiss::Fail : Base::PlaceholderMiss::Keep);
}

bool TextDataManager::ServeEnglishWhereMissing() {
    bool served = false;
    // The |= evaluates ServeEnglishIn for each set, where a short-circuiting || would stop after
    // the first one served.
    for (TextTableSet* set : {&textDatas_lang, &systemTextDatas_lang, &nicknameTextDatas_lang}) served |= ServeEnglishIn(*set);
    return served;
}

// Afterwards GetText returns ids and no word is refused, until the tables are loaded again. The
// instance and its registered lookup stay.
void TextDataManager::ClearAll() {
    systemTextDatas_lang.clear();
    nicknameTextDatas_lang.clear();
    textDatas_lang.clear();
    textDatas.reset();
    invalidWords.reset();
}

} // namespace Brindle
