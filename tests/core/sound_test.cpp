/*
 * Plays sounds through the recording null back end and checks what reached it: which clip, how
 * loud, looped or not, and from which list of sources. Calls go from the two catalogues,
 * InGameSound and OutGameSound, to SoundManager, which uses a source from its one-shot, loop or
 * music list; the stored SoundOn and MusicOn switches act through mixer volumes. The record keeps
 * growing, so tests clear it where they count plays afresh. Stored switches must be written before
 * the first SoundManager::Instance() call, which reads them.
 */
#include "core/InGameSound.h"
#include "core/OutGameSound.h"
#include "core/SoundManager.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct SoundTest : ::testing::Test {
    engine::testing::TestHost host;
    SoundTest() {
        engine::SceneManager::Register("SoundScene", [] {});
        host.LoadScene("SoundScene");
        engine::Audio::Init(engine::Audio::Backend::Null);
    }
    // Needs Init() with the null back end to have run, since the recorder pointer is dereferenced
    // here.
    static engine::NullAudioBackend& Record() { return *engine::Audio::recorder(); }
    static const engine::AudioClip* Clip(const char* name) { return engine::AudioClip::Load(name); }
    static float Db(const char* parameter) {
        // Starts at 1, a value no check expects, so a lookup that writes nothing cannot pass for 0
        // or -80 dB.
        float db = 1;
        engine::AudioMixer::Main().GetFloat(parameter, db);
        return db;
    }
    static std::vector<std::string> Played() {
        std::vector<std::string> names;
        for (const auto& play : Record().plays())
            names.emplace_back(play.clip);
        return names;
    }
    InGameSound* Catalogue() {
        return engine::GameObject::Create("InGameSound")->AddComponent<InGameSound>();
    }
};

TEST_F(SoundTest, SwitchesReadFromTheStoreAndDriveTheMixer) {
    struct Case {
        int stored; // -1: no key
        bool on;
    };
    // A stored 1 or no key at all means on; 0 and the stray value 2 both mean off.
    for (Case c : {Case{-1, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        // A host of its own per case: the manager reads the switches when it is created, so each
        // case needs a new one, and the first needs a store without the keys.
        engine::testing::TestHost fresh;
        if (c.stored != -1) {
            engine::SettingsStore::SetInt("SoundOn", c.stored);
            engine::SettingsStore::SetInt("MusicOn", c.stored);
        }
        SoundManager* manager = SoundManager::Instance();
        EXPECT_EQ(manager->SoundOn(), c.on) << c.stored;
        EXPECT_EQ(manager->MusicOn(), c.on) << c.stored;
        // 0 dB is a factor of 1, full volume; -80 dB is 0.0001, which stands for off.
        EXPECT_EQ(Db("SoundVolume"), c.on ? 0 : -80) << c.stored;
        EXPECT_EQ(Db("MusicVolume"), c.on ? 0 : -80) << c.stored;
    }

    SoundManager* manager = SoundManager::Instance();
    EXPECT_FALSE(manager->SetMusicState(false));
    EXPECT_EQ(engine::SettingsStore::GetInt("MusicOn"), 0);
    EXPECT_EQ(Db("MusicVolume"), -80);

    manager->SetSoundState(false);
    // The argument reads the other way round from the name: true lets effects be heard, false
    // mutes them. With the switch off, true changes nothing.
    manager->MuteSound(true);
    EXPECT_EQ(Db("SoundVolume"), -80) << "unmuting never overrides the player's switch";
    manager->SetSoundState(true);
    // Now the switch is on and only the mute holds the volume down: effects need both, switch on
    // and not muted. The stored value follows the switch alone.
    manager->MuteSound(false);
    EXPECT_EQ(Db("SoundVolume"), -80);
    EXPECT_EQ(engine::SettingsStore::GetInt("SoundOn"), 1) << "muting leaves the stored switch";
    EXPECT_TRUE(manager->MuteSound(true));
    EXPECT_EQ(Db("SoundVolume"), 0);
}

TEST_F(SoundTest, WithEffectsOffOneShotsAreRefusedWhileLoopsStartSilently) {
    engine::SettingsStore::SetInt("SoundOn", 0);
    SoundManager* manager = SoundManager::Instance();
    InGameSound* sounds = Catalogue();

    // The three-argument call is the one-shot; it returns null when refused, so callers must
    // expect that.
    EXPECT_EQ(manager->PlaySound(Clip("enemy_die"), 1, 1), nullptr);
    sounds->EnemyShoot();
    sounds->ShipExplode();
    EXPECT_TRUE(Record().plays().empty());

    // A loop is started even with effects off, so that switching them on later makes it audible
    // without anyone starting it again.
    sounds->PlayShipEngine(0.5f, true);
    ASSERT_EQ(Played(), std::vector<std::string>{"ship_engine"});
    EXPECT_TRUE(Record().plays()[0].loop);
    // By the usual formula -80 dB would leave 0.0001; exactly 0 is expected, so the floor counts
    // as complete silence.
    EXPECT_EQ(Record().plays()[0].gain, 0) << "the loop runs, silenced by the mixer";

    manager->SetSoundState(true);
    EXPECT_EQ(Db("SoundVolume"), 0);
    EXPECT_FLOAT_EQ(engine::AudioMixer::Main().GroupGain("Sound"), 1);
    ASSERT_EQ(manager->LoopAudioSources().size(), 1u);
    EXPECT_TRUE(manager->LoopAudioSources()[0]->isPlaying());
}

TEST_F(SoundTest, TheHitSoundIsHeardAtMostOncePerTenthOfASecond) {
    SoundManager::Instance();
    InGameSound* sounds = Catalogue();
    sounds->MiniBossGetHit(); // the scene's first hit
    host.Step(1, 0.05);
    sounds->MiniBossGetHit(); // 0.05 s later: dropped
    host.Step(2, 0.05);
    sounds->MiniBossGetHit(); // 0.15 s after the first
    // Two entries for three calls: a dropped hit leaves no trace in the record.
    EXPECT_EQ(Played(), (std::vector<std::string>{"miniboss_get_hit", "miniboss_get_hit"}));
    EXPECT_FLOAT_EQ(Record().plays()[0].volume, 0.3f);
}

TEST_F(SoundTest, EveryCatalogueEventPlaysItsClipAtItsVolume) {
    SoundManager* manager = SoundManager::Instance();
    InGameSound* in = Catalogue();
    OutGameSound* out = engine::GameObject::Create("OutGameSound")->AddComponent<OutGameSound>();
    // Which list the sound must use and whether it repeats: Music loops, while MusicOnce plays
    // through once from the same music sources.
    enum Kind { Shot, Loop, Music, MusicOnce };
    struct Row {
        std::function<void()> call;
        const char* clip;
        Kind kind;
        float volume; // as heard: the engine plays nothing louder than full volume
    };
    // Clip names are compared letter by letter, so spellings such as spitfireMissleHit and
    // boss_claw_though must match the names used for the clips and the recipes. Some rows share a
    // clip, as EliteTankGetHit and EliteBravoxGetHit do. A new catalogue event needs just a row
    // here; the loop below does the rest.
    const std::vector<Row> rows = {
        {[&] { in->PlayBossSoundTrack(); }, "soundtrack_boss", Music, 0.6f},
        {[&] { in->PlayVictory(); }, "soundtrack_victory", MusicOnce, 1},
        {[&] { in->PlayDefeat(); }, "soundtrack_defeat", MusicOnce, 1},
        {[&] { in->PlayAmbienceWind(); }, "ambience_winds", Loop, 1},
        {[&] { in->NoiseScape(true); }, "noise_scape_win", Loop, 1},
        {[&] { in->NoiseScape(false); }, "noise_scape_lose", Loop, 1},
        {[&] { in->ButtonClick(); }, "button_click", Shot, 1},
        {[&] { in->ButtonReplay(); }, "button_replay", Shot, 1},
        {[&] { in->ButtonBack(); }, "button_back", Shot, 1},
        {[&] { in->ButtonPlay(); }, "button_play", Shot, 1},
        {[&] { in->ButtonRevive(); }, "button_revive", Shot, 1},
        {[&] { in->ButtonNext(); }, "button_next", Shot, 1},
        {[&] { in->ButtonMainMenu(); }, "button_mainmenu", Shot, 1},
        {[&] { in->TextInOut(true); }, "text_in", Shot, 1},
        {[&] { in->TextInOut(false); }, "text_out", Shot, 1},
        {[&] { in->BossWarningSound(true); }, "boss_warning", Loop, 1},
        {[&] { in->PlayShipEngine(0.5f, true); }, "ship_engine", Loop, 0.5f},
        {[&] { in->ShipEngineWarp(); }, "ship_engine_warp", Shot, 1},
        {[&] { in->ShipWarpFlight(); }, "ship_warp_flight", Shot, 1},
        {[&] { in->ShipExplode(); }, "ship_explode", Shot, 1},
        {[&] { in->GetItemSound("gold"); }, "get_item_gold", Shot, 1},
        {[&] { in->GetItemSound("overload"); }, "get_item_overload", Shot, 1},
        {[&] { in->GetItemSound("gunupgrade"); }, "get_item_gun_upgrade", Shot, 1},
        {[&] { in->GetItemSound("missile"); }, "get_item_missile", Shot, 1},
        {[&] { in->GetItemSound("shield"); }, "get_item_shield", Shot, 1},
        {[&] { in->GetItemSound("magnet"); }, "get_item_magnet", Shot, 1},
        {[&] { in->ShieldHitEffect(true); }, "item_effect_shield_hit", Shot, 1},
        {[&] { in->ShieldDownEffect(); }, "item_effect_shield_powerdown", Shot, 1},
        {[&] { in->OverLoadEffect(); }, "item_effect_overload", Loop, 1},
        {[&] { in->RocketLaunch(); }, "rocket_launch", Shot, 1},
        {[&] { in->LaserLaser(true); }, "laser", Loop, 1},
        {[&] { in->LightningSound(); }, "lightning_sound", Shot, 1},
        {[&] { in->SpitfireMissile(); }, "spitfireMissile", Shot, 0.7f},
        {[&] { in->SpitfireMissileHit(); }, "spitfireMissleHit", Shot, 1},
        {[&] { in->RedtailRedLaser(true); }, "redtailLaser", Loop, 1},
        {[&] { in->FizardMissile(); }, "fizard_missile", Shot, 1},
        {[&] { in->FizardMissileHit(); }, "fizard_missile_hit", Shot, 1},
        {[&] { in->ProximoTurret(); }, "proximo_turret", Shot, 1},
        {[&] { in->EnemyDive(); }, "enemy_dive", Shot, 1},
        {[&] { in->EnemyShoot(); }, "enemy_shoot", Shot, 0.7f},
        {[&] { in->EnemyDie(); }, "enemy_die", Shot, 1},
        {[&] { in->EliteShoot(); }, "elite_shoot", Shot, 1},
        {[&] { in->EliteDive(); }, "elite_dive", Loop, 1},
        {[&] { in->EliteLaser(true); }, "elite_laser", Loop, 1},
        {[&] { in->EliteCharge(); }, "elite_charge", Loop, 1},
        {[&] { in->EliteGetHit(); }, "elite_get_hit", Shot, 0.1f},
        {[&] { in->EliteTankGetHit(); }, "elite_tank_get_hit", Shot, 0.1f},
        {[&] { in->EliteBravoxGetHit(); }, "elite_tank_get_hit", Shot, 0.1f},
        {[&] { in->RetreatCharge(); }, "retreatCharge", Shot, 1},
        {[&] { in->RetreatCast(); }, "retreatCast", Shot, 1},
        {[&] { in->MiniBossShootSmall(); }, "miniboss_shoot_small", Shot, 1},
        {[&] { in->MiniBossShootMedium(); }, "miniboss_shoot_medium", Shot, 1},
        {[&] { in->MiniBossDive(); }, "miniboss_dive", Shot, 1},
        {[&] { in->MiniBossLaser(true); }, "miniboss_laser", Loop, 1},
        {[&] { in->MiniBossTargetBomb(); }, "miniboss_target_bomb", Shot, 0.7f},
        {[&] { in->MiniBossCharge(); }, "miniboss_charge", Shot, 1},
        {[&] { in->MiniBossGetHit(); }, "miniboss_get_hit", Shot, 0.3f},
        {[&] { in->MiniBossDie(); }, "miniboss_die", Shot, 1},
        {[&] { in->BossGetHit(); }, "boss_get_hit", Shot, 0.5f},
        {[&] { in->BossPartExplode(); }, "boss_part_explode", Shot, 1},
        {[&] { in->BossExplodeDead(); }, "boss_explode_dead", Shot, 1},
        {[&] { in->BossBulletSmall(true); }, "boss_bullet_small", Loop, 1},
        {[&] { in->BossBulletMedium(); }, "boss_bullet_medium", Shot, 1},
        {[&] { in->BossBulletHell(); }, "boss_bullet_hellshoot", Shot, 1},
        {[&] { in->BossLaser(true); }, "boss_laser", Loop, 1},
        {[&] { in->BossPoison(); }, "boss_poison", Shot, 1},
        {[&] { in->BossRoar(); }, "boss_roar", Shot, 1},
        {[&] { in->BossAsteroidThrough(); }, "boss_asteroid_through", Shot, 1},
        {[&] { in->BossAsteroidFallDown(); }, "boss_asteroid_falldown", Shot, 1},
        {[&] { in->BossClawThrough(); }, "boss_claw_though", Shot, 1},
        {[&] { in->FulgurosLightBeam(); }, "fulguros_lightbeam", Shot, 1},
        {[&] { out->PlaySoundClickButton(); }, "menu_click", Shot, 0.5f},
        {[&] { out->PlayEffectEvolve(); }, "menu_click", Shot, 0.5f},
        {[&] { out->PlaySoundGacha(false); }, "gacha_open", Shot, 1},
        {[&] { out->PlaySoundGacha(true); }, "gacha_open_x5", Shot, 1},
        {[&] { out->PlayEffectUpgrade(true); }, "upgrade", Shot, 1},
        {[&] { out->PlayEffectUpgrade(false); }, "upgrade_fail", Shot, 1},
        {[&] { out->PlayEvolveSound(); }, "evolve", Shot, 1},
        {[&] { out->PlayUnlockSound(); }, "unlock", Shot, 1},
        {[&] { out->PlaySoundClaimGem(); }, "claim_gem", Shot, 1},
        {[&] { out->PlaySoundClaimCoin(); }, "claim_coin", Shot, 1},
        {[&] { out->PlayEffChangeScreen(); }, "change_screen", Shot, 1},
        {[&] { out->PlayButtonBackSound(); }, "menu_back", Shot, 1},
        {[&] { out->PlayButtonPlayHome(); }, "button_play_home", Shot, 1},
        {[&] { out->PlaySoundTrackHome(); }, "track_home", Music, 0.4f},
    };
    // Each clip must have its own entry under clips in this file; without one a sound would still
    // play, as the default blip, and the play record alone would not show it.
    const auto recipes = engine::Resources::LoadJson("Audio/recipes");
    ASSERT_TRUE(recipes);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.clip);
        Record().Clear();
        host.Step(1, 0.2); // lets earlier one-shots end, so every row starts from idle sources
        row.call();
        ASSERT_EQ(Record().plays().size(), 1u);
        const auto& play = Record().plays().back();
        EXPECT_EQ(play.clip, row.clip);
        EXPECT_FLOAT_EQ(play.volume, row.volume);
        EXPECT_EQ(play.loop, row.kind == Loop || row.kind == Music);
        // The list a sound lands in decides which stop calls reach it, so the kind is checked as
        // well as the clip.
        const auto& pool = row.kind == Shot   ? manager->AudioSources()
                           : row.kind == Loop ? manager->LoopAudioSources()
                                              : manager->MusicSources();
        EXPECT_TRUE(std::any_of(pool.begin(), pool.end(),
                                [&](const auto& s) { return s && s->clip && s->clip->name() == row.clip; }));
        EXPECT_TRUE((*recipes)["clips"].contains(row.clip)) << "no recipe: the engine's default blip plays";
        // Loops and music play on and are not started twice, so a leftover would change what later
        // rows record.
        manager->StopAllSoundAndMusic();
    }

    // Item names are matched exactly, case included: gold and gunupgrade play, Gold and gunUpgrade
    // do not. The events that follow are silent too, and none of the eleven calls may leave a
    // record.
    Record().Clear();
    for (const char* name : {"Gold", "", "laser", "gunUpgrade"})
        in->GetItemSound(name);
    in->EnemyCharge();
    in->FastAsteroid();
    in->MagnetEffect();
    in->StopMagnetLoop();
    in->ValiantGunShot();
    in->SpitfireShot();
    in->RedtailGunOverload();
    EXPECT_TRUE(Record().plays().empty());
}

TEST_F(SoundTest, LoopsAndMusicAreKeptOncePerClip) {
    SoundManager* manager = SoundManager::Instance();
    InGameSound* in = Catalogue();

    in->PlayAmbienceWind();
    in->PlayShipEngine(0.5f, false);
    EXPECT_EQ(manager->LoopAudioSources().size(), 1u) << "the engine replaces the wind";
    // The clip is already looping, so no second source starts and null comes back; only the
    // running loop's volume moves, from 0.5 to 0.8.
    EXPECT_EQ(manager->PlayLoopSound(Clip("ship_engine"), 0.8f), nullptr);
    ASSERT_EQ(manager->LoopAudioSources().size(), 1u);
    EXPECT_FLOAT_EQ(manager->LoopAudioSources()[0]->volume(), 0.8f);
    EXPECT_EQ(Played(), (std::vector<std::string>{"ambience_winds", "ship_engine"}));

    // Two loops of one clip started directly: stopping takes only the first back to the one-shots.
    engine::AudioSource* first = manager->PlaySound(Clip("laser"), true, 1, 1);
    // PlaySound with the loop flag, unlike PlayLoopSound, does not stop at a running copy, so this
    // gives a second source.
    engine::AudioSource* second = manager->PlaySound(Clip("laser"), true, 1, 1);
    manager->StopLoopSound(Clip("laser"));
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());

    in->PlayBossSoundTrack();
    Record().Clear();
    in->PlayBossSoundTrack();
    EXPECT_TRUE(Record().plays().empty()) << "the playing track is left alone";
    in->PlayVictory();
    EXPECT_EQ(Played(), std::vector<std::string>{"soundtrack_victory"});
    // Changing tracks must stop the old one: there is more than one music source, so both could
    // play together.
    int playing = 0;
    for (const auto& source : manager->MusicSources())
        playing += source->isPlaying();
    EXPECT_EQ(playing, 1);

    in->ShieldHitEffect(true);
    in->ShieldHitEffect(true);
    in->ShieldHitEffect(false);
    // One call with false ends both starts. The clip test compares addresses, so it relies on
    // AudioClip::Load returning the same object for the same name.
    for (const auto& source : manager->AudioSources())
        EXPECT_FALSE(source->clip == Clip("item_effect_shield_hit") && source->isPlaying());

    manager->StopAllEffectSound();
    EXPECT_TRUE(manager->LoopAudioSources().empty());
    for (const auto& source : manager->AudioSources())
        EXPECT_FALSE(source->isPlaying());
    // Music is not an effect, so the victory track goes on; which of the two sources holds it is
    // left open.
    EXPECT_TRUE(manager->MusicSources()[0]->isPlaying() || manager->MusicSources()[1]->isPlaying());
}

TEST_F(SoundTest, FadesRunOnGameTimeAndAFadeOutStopsTheTrack) {
    SoundManager* manager = SoundManager::Instance();
    OutGameSound* out = engine::GameObject::Create("OutGameSound")->AddComponent<OutGameSound>();
    out->PlaySoundTrackHome();
    engine::AudioSource* track = manager->MusicSources()[0].get();
    EXPECT_FLOAT_EQ(track->volume(), 0.4f);

    out->FadeOutBgMusicsHome(); // one second: 0.8 s of fading, then 0.2 s
    EXPECT_FLOAT_EQ(track->volume(), 1.0f) << "starts from full volume";
    host.Step(4, 0.1);
    // The volume runs from 1 down by 0.95 over 0.8 s. After 0.4 s it has lost 0.475 and stands at
    // 0.525.
    EXPECT_NEAR(track->volume(), 1.0f - 0.95f / 0.8f * 0.4f, 1e-3);
    // At 0.8 s the fade is done with the volume near 0.05, not 0, which is why an actual stop has
    // to follow.
    host.Step(4, 0.1);
    EXPECT_TRUE(track->isPlaying()) << "the last 0.2 s wait before the stop";
    // Passes 1.0 s with one step to spare: the total is now 1.1 s.
    host.Step(3, 0.1);
    EXPECT_FALSE(track->isPlaying());

    // Pausing before the fade in starts separates its two parts: the clip begins playing at once,
    // while the volume waits for game time.
    engine::Time::setTimeScale(0);
    out->PlayFadeInBgMusicsHome();
    EXPECT_TRUE(track->isPlaying()) << "a fade on a silent clip starts it";
    host.Step();
    // Read after one step, so that a starting volume set in that step is part of the held value.
    const float held = track->volume();
    host.Step(10, 0.1);
    EXPECT_FLOAT_EQ(track->volume(), held) << "no progress while game time stands still";
    EXPECT_LT(held, 0.95f);
    engine::Time::setTimeScale(1);
    host.Step(12, 0.1);
    EXPECT_FLOAT_EQ(track->volume(), 1);
}

TEST_F(SoundTest, TheHomeMusicPlaysHeadlessThroughTheRecordingBackEnd) {
    auto* out = engine::GameObject::Create("OutGameSound")->AddComponent<OutGameSound>();
    // Only here to be removed: after the step its pointer must not be used.
    auto* copy = engine::GameObject::Create("OutGameSound")->AddComponent<OutGameSound>();
    host.Step();
    EXPECT_EQ(OutGameSound::Instance(), out) << "a second copy removes itself";
    EXPECT_EQ(engine::FindObjectsOfType<OutGameSound>().size(), 1u);
    (void)copy;

    OutGameSound::Instance()->PlaySoundTrackHome();
    OutGameSound::Instance()->PlaySoundTrackHome();
    ASSERT_EQ(Played(), std::vector<std::string>{"track_home"});
    EXPECT_TRUE(Record().plays()[0].loop);
    EXPECT_FLOAT_EQ(Record().plays()[0].volume, 0.4f);
    // The manager lives in the persistent scene, so it and its music last through scene loads.
    EXPECT_EQ(SoundManager::Instance()->gameObject()->scene(), &engine::SceneManager::PersistentScene());
}

} // namespace
