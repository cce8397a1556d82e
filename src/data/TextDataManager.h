#pragma once

#include "data/TextTable.h"
#include "platform/engine/Behaviour.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Brindle {

// The text tables of every language (UI, system and nickname texts) and the banned-word list.
// Built-in tables of the current language are read at start-up; the downloaded ones replace
// them at login. A load that fails keeps the tables that were installed before it.
// Main thread only.
class TextDataManager : public Platform::Behaviour {
public:
    static constexpr std::string_view kGameCode = "VX";
    // The language whose texts serve a language that has none of its own.
    static constexpr std::string_view kFallbackLanguage = "en";

    // The first instance wins and serves the general helpers' text lookup; later copies destroy
    // their object at creation.
    static TextDataManager* instance;
    void Awake() override;
    void OnDestroy() override;

    static TextTableSet systemTextDatas_lang;
    static TextTableSet nicknameTextDatas_lang;
    static TextTableSet textDatas_lang;
    static std::shared_ptr<TextTable> textDatas;
    static std::optional<std::vector<std::string>> invalidWords;

    // Replaces the whole set with the languages of the file. False (and the set unchanged) when
    // the text is not a JSON object of string arrays, a row is longer than the header or a
    // language code repeats.
    static bool LoadData(std::string_view textData, TextTableSet& textDatas);

    // Built-in tables of the current language; the English ones serve it where none are written for
    // it. A missing resource leaves the set unchanged.
    static void ReadText();
    static void ReadSystemText();
    static void ReadNicknameText();

    // In every set that has no table of the current language, its English table serves it (for this
    // run: the next load of the set replaces it). True when a set took English.
    static bool ServeEnglishWhereMissing();

    // Downloaded tables. False when the file does not load.
    static bool PatchText(std::string_view tableText);
    static bool PatchSystemText(std::string_view text);
    static bool PatchNickname(std::string_view text);
    static bool PatchdInvalidWordData(std::string_view text);

    static std::string GetText(std::string_view textId, bool addTag);
    static std::string GetText(std::string_view textId, bool addTag, std::span<const std::string> args);
    static std::string GetSystemText(std::string_view textId, bool addTag);
    static std::string GetSystemText(std::string_view textId, bool addTag, std::span<const std::string> args);
    static std::string GetTextId(std::string_view val);
    static std::vector<std::string> GetTexts(std::string_view textId);
    static std::string GetRandomNicknameText();
    static std::string GetGameChatText(int txtIndex);
    static bool IsContainsInvalidWords(std::string_view value);

    static int GetNowLanguage();
    static std::string GetNowLanguageString();
    static std::string GetServerSendNowLanguageString();
    static std::string GetNowLanguageFontWeightString();
    static std::shared_ptr<TextTable> GetTextDatasFromNowLanguage();
    static std::shared_ptr<TextTable> GetSystemTextDatasFromNowLanguage();
    static std::shared_ptr<TextTable> GetNicknameTextDatasFromNowLanguage();

    // Per-language codes of a language number.
    static std::string_view FileCodeOf(int language);
    static std::string_view ServerCodeOf(int language);
    static std::string_view FontWeightOf(int language);

    // Fills "{0}", "{1}" ... from the values ("{{" and "}}" stand for braces; a format part after
    // "," or ":" is ignored). Without a value for every placeholder, or with a brace out of place,
    // the result is empty when `strict`, else those placeholders stay as written.
    static std::optional<std::string> FormatText(std::string_view text, std::span<const std::string> args,
                                                 bool strict);

    // Drops every table and the banned-word list (a new start of the application).
    static void ClearAll();

private:
    static std::string Convert(std::string& stored, bool addTag);
};

} // namespace Brindle
