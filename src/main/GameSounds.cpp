/*
 * Builds the sound objects of the game scene: one tree that holds the clip tables, the music
 * source and a fixed pool of effect channels, all handed to the audio manager. The name lists
 * below drive it, and each name serves both as the key in its table and as the name of the clip.
 * The scene first builds the tree, then looks up the voice sets in that same tree for the match
 * controller. Stored or chosen volumes are applied later, when the match is assembled and the
 * manager's instance can be found.
 */
#include "main/GameSounds.h"

#include <string>
#include <vector>

#include "data/AudioData.h"
#include "data/AudioManager.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"

namespace Brindle::Client {

namespace {

constexpr int kEffectChannels = 8;
// Interface sounds and voice lines get this length too, not just the match's effects.
constexpr float kEffectLength = 1.0f;  // seconds a channel counts as busy
// Every track is given the same length, whatever its name.
constexpr float kMusicLength = 120.0f;

const char* const kMusic[] = {"bgm_ingame", "bgm_ingame2", "bgm_ingame3_1", "bgm_ingame3_2", "bgm_lobby"};

// Every effect and voice of the match, its booster and skill shows and its result screen.
const char* const kEffects[] = {
    "ingame_startblock", "ingame_turneffect", "ingame_moveblock", "ingame_popblock", "ingame_makespblock",
    "ingame_sblock_line", "ingame_sblock_bomb", "ingame_sblock_lightning", "ingame_flyblockbooster",
    "ingame_flyblocktotal", "ingame_timecount", "ingame_notify", "ingame_readybooster", "ingame_btn_bst",
    "ingame_showbooster", "ingame_okbst", "ingame_first", "ingame_resultobject", "Ingame_ending",
    "ingame_mode_frozen", "ingame_mode_mine", "ingame_mode_multiple", "ingame_mode_point", "ingame_mode_spot",
    "ingame_mode_spot2", "ingame_mode_treasure",
    "ingame_skill_blueadd3", "ingame_skill_dynamite", "ingame_skill_hammer", "ingame_skill_paint", "ingame_skill_pico",
    "ingame_skill_shuffle",
    "ingame_bst_001", "ingame_bst_001_eff", "ingame_bst_002", "ingame_bst_002_eff", "ingame_bst_003",
    "ingame_bst_003_eff", "ingame_bst_004", "ingame_bst_004_eff", "ingame_bst_005", "ingame_bst_005_eff",
    "ingame_bst_006", "ingame_bst_006_eff", "ingame_bst_007", "ingame_bst_007_eff", "ingame_bst_008",
    "ingame_bst_008_eff", "ingame_bst_009", "ingame_bst_009_eff1", "ingame_bst_009_eff2", "ingame_bst_010",
    "ingame_bst_010_eff1", "ingame_bst_010_eff2", "ingame_bst_011", "ingame_bst_011_eff", "ingame_bst_012",
    "ingame_bst_012_eff",
};

// The interface's sounds.
const char* const kInterface[] = {"Out_btn", "Out_menu", "Out_reward", "Out_top_reward",
                                  // the bonus roulette and the three-reel slot
                                  "out_daily_bonus", "out_super_bonus", "out_daily_rolling1", "out_daily_rolling2",
                                  "out_super_rolling1", "out_super_rolling2", "Out_slot_rolling", "Out_slot_reward_1",
                                  "Out_slot_reward_2", "Out_slot_reward_3", "Out_slot_reward_45"};

// The voice lines; each language has its own set of them (the same names).
const char* const kVoices[] = {
    "voc_round_1", "voc_round_2", "voc_round_3", "voc_round_4", "voc_round_final", "voc_turn_my", "voc_turn_opp",
    "voc_turn_timeup", "voc_combo", "voc_extramove", "voc_wow_1", "voc_wow_2", "voc_wow_3", "voc_wow_4",
    "voc_result_win", "voc_result_lose", "voc_result_draw",
};
// English, Japanese, Korean: the order the lobby root picks them in.
const char* const kVoiceSets[] = {"Voice_en", "Voice_ja", "Voice_ko"};

}  // namespace

// Expects a fresh root: the manager goes on the root itself, and each table, source and channel on
// a child of its own. The names of the voice children matter later, because GameVoiceSets finds
// them by name.
void BuildGameAudio(Platform::GameObject& root) {
    auto* manager = root.AddComponent<AudioManager>();
    // Entries: music, the match's effects, the interface, and (entry 3) the voice set of the language.
    auto* music = root.AddChild("AudioData")->AddComponent<AudioData>();
    for (const char* name : kMusic) music->AddBgm(name, Platform::AudioClip::Named(name, kMusicLength));
    auto* effects = root.AddChild("Effects")->AddComponent<AudioData>();
    for (const char* name : kEffects) effects->AddSound(name, Platform::AudioClip::Named(name, kEffectLength));
    auto* interface = root.AddChild("Interface")->AddComponent<AudioData>();
    for (const char* name : kInterface) interface->AddSound(name, Platform::AudioClip::Named(name, kEffectLength));
    // Filled in the order of kVoiceSets, so the front is Voice_en.
    std::vector<AudioData*> voices;
    for (const char* set : kVoiceSets) {
        auto* data = root.AddChild(set)->AddComponent<AudioData>();
        for (const char* name : kVoices) data->AddSound(name, Platform::AudioClip::Named(name, kEffectLength));
        voices.push_back(data);
    }
    // The position in this list is the entry number, so the order must stay. Entry 3 starts out as
    // the English set; the other two sets exist in the tree but are not in the list.
    manager->audioDatas = {music, effects, interface, voices.front()};
    manager->bgmSource = root.AddChild("Bgm")->AddComponent<Platform::AudioSource>();
    Platform::GameObject* holder = root.AddChild("Sounds");
    manager->soundSourceObject = holder;
    // Makes the children Sound0 to Sound7 under the holder, one source each.
    for (int i = 0; i < kEffectChannels; ++i)
        manager->soundSource.emplace_back(holder->AddChild("Sound" + std::to_string(i))->AddComponent<Platform::AudioSource>());
}

// Must be given the root that BuildGameAudio filled. The result keeps the order of kVoiceSets, so
// index 1 is Voice_ja. A set whose child is not found is skipped, which would move the later ones
// down: without Voice_ja, Voice_ko would come at index 1.
std::vector<Platform::Ref<AudioData>> GameVoiceSets(Platform::GameObject& root) {
    std::vector<Platform::Ref<AudioData>> sets;
    for (const char* set : kVoiceSets)
        if (Platform::Transform* t = root.transform().Find(set)) sets.emplace_back(t->gameObject().GetComponent<AudioData>());
    return sets;
}

void ApplySoundSettings(const SoundSettings& settings) {
    AudioManager* manager = AudioManager::instance.get();
    // Without a manager the settings are dropped, not kept for later, so the audio objects have to
    // exist before this call.
    if (!manager) return;
    // The test asks whether a volume was given, not how large it is: a given 0 is still applied,
    // and an unset one leaves the manager's current volume alone.
    if (settings.musicVolume) manager->SetVolumeBGM(*settings.musicVolume);
    if (settings.soundVolume) manager->SetVolumeSound(*settings.soundVolume);
}

}  // namespace Brindle::Client
