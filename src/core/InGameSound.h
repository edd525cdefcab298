#pragma once

#include "core/SoundManager.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <array>
#include <cstddef>
#include <limits>
#include <string_view>
#include <vector>

// The sounds of the level scenes. Gameplay names the event; one table fixes each event's clip, how it
// is heard and its volume, so that the mix stays in one place.
class InGameSound : public engine::Component {
public:
    using Clip = SoundManager::Clip;

    // Every event with a sound of its own, in the order of the table's rows.
    enum class Event {
        BossSoundTrack,
        Victory,
        Defeat,
        AmbienceWind,
        NoiseScapeWin,
        NoiseScapeLose,
        TextIn,
        TextOut,
        ShipEngine,
        GetItemGold,
        GetItemOverload,
        GetItemGunUpgrade,
        GetItemMissile,
        GetItemShield,
        GetItemMagnet,
        ShieldHit,
        MiniBossGetHit,
        ButtonClick,
        ButtonReplay,
        ButtonBack,
        ButtonPlay,
        ButtonRevive,
        ButtonNext,
        ButtonMainMenu,
        BossWarning,
        ShipEngineWarp,
        ShipWarpFlight,
        ShipExplode,
        ShieldDown,
        OverLoad,
        RocketLaunch,
        Laser,
        Lightning,
        SpitfireMissile,
        SpitfireMissileHit,
        RedtailRedLaser,
        FizardMissile,
        FizardMissileHit,
        ProximoTurret,
        EnemyDive,
        EnemyShoot,
        EnemyDie,
        EliteShoot,
        EliteDive,
        EliteLaser,
        EliteCharge,
        EliteGetHit,
        EliteTankGetHit,
        EliteBravoxGetHit,
        RetreatCharge,
        RetreatCast,
        MiniBossShootSmall,
        MiniBossShootMedium,
        MiniBossDive,
        MiniBossLaser,
        MiniBossTargetBomb,
        MiniBossCharge,
        MiniBossDie,
        BossGetHit,
        BossPartExplode,
        BossExplodeDead,
        BossBulletSmall,
        BossBulletMedium,
        BossBulletHell,
        BossLaser,
        BossPoison,
        BossRoar,
        BossAsteroidThrough,
        BossAsteroidFallDown,
        BossClawThrough,
        FulgurosLightBeam,
        Count
    };
    // How an event is heard: once, as a loop kept once per clip, or as the music, looping or once.
    enum class Kind { Shot, Loop, Music, MusicOnce };
    struct Row {
        Event event;
        const char* clip;
        Kind kind;
        float volume;
    };
    static constexpr size_t kEventCount = static_cast<size_t>(Event::Count);

    static InGameSound* Instance() { return instance.get(); }

    void Awake() override;
    void OnDestroy() override;

    // The event's clip.
    Clip ClipOf(Event event) const { return clips[static_cast<size_t>(event)]; }
    // Starts the event's sound as its row says.
    void Play(Event event);
    // Stops the event's sound wherever it plays.
    void Stop(Event event);
    void Switch(Event event, bool play) { play ? Play(event) : Stop(event); }

    // Music and ambience.
    void PlaySoundTrack();
    void StopSoundTrack();
    void NoiseScape(bool win) { Play(win ? Event::NoiseScapeWin : Event::NoiseScapeLose); }
    void StopNoiseScape(bool win) { Stop(win ? Event::NoiseScapeWin : Event::NoiseScapeLose); }
    void TextInOut(bool textIn) { Play(textIn ? Event::TextIn : Event::TextOut); }
    void PlayBossSoundTrack() { Play(Event::BossSoundTrack); }
    void PlayVictory() { Play(Event::Victory); }
    void PlayDefeat() { Play(Event::Defeat); }
    void PlayAmbienceWind() { Play(Event::AmbienceWind); }
    void BossWarningSound(bool play) { Switch(Event::BossWarning, play); }

    // The ship and its pick-ups.
    void PlayShipEngine(float volume, bool begin);
    void StopShipEngine() { Stop(Event::ShipEngine); }
    // "gold", "overload", "gunupgrade", "missile", "shield" or "magnet", exactly; anything else is silent.
    void GetItemSound(std::string_view itemName);
    // On plays the hit once; off cuts it short.
    void ShieldHitEffect(bool play) { Switch(Event::ShieldHit, play); }
    void ShieldDownEffect() { Play(Event::ShieldDown); }
    void OverLoadEffect() { Play(Event::OverLoad); }
    void StopOverLoadEffect() { Stop(Event::OverLoad); }
    void ShipEngineWarp() { Play(Event::ShipEngineWarp); }
    void ShipWarpFlight() { Play(Event::ShipWarpFlight); }
    void ShipExplode() { Play(Event::ShipExplode); }
    void RocketLaunch() { Play(Event::RocketLaunch); }
    void LaserLaser(bool play) { Switch(Event::Laser, play); }
    void LightningSound() { Play(Event::Lightning); }
    void SpitfireMissile() { Play(Event::SpitfireMissile); }
    void SpitfireMissileHit() { Play(Event::SpitfireMissileHit); }
    void RedtailRedLaser(bool play) { Switch(Event::RedtailRedLaser, play); }
    void FizardMissile() { Play(Event::FizardMissile); }
    void FizardMissileHit() { Play(Event::FizardMissileHit); }
    void ProximoTurret() { Play(Event::ProximoTurret); }

    // The in-game buttons.
    void ButtonClick() { Play(Event::ButtonClick); }
    void ButtonReplay() { Play(Event::ButtonReplay); }
    void ButtonBack() { Play(Event::ButtonBack); }
    void ButtonPlay() { Play(Event::ButtonPlay); }
    void ButtonRevive() { Play(Event::ButtonRevive); }
    void ButtonNext() { Play(Event::ButtonNext); }
    void ButtonMainMenu() { Play(Event::ButtonMainMenu); }

    // Enemies and elites.
    void EnemyDive() { Play(Event::EnemyDive); }
    void EnemyShoot() { Play(Event::EnemyShoot); }
    void EnemyDie() { Play(Event::EnemyDie); }
    void EliteShoot() { Play(Event::EliteShoot); }
    void EliteDive() { Play(Event::EliteDive); }
    void EliteStopDive() { Stop(Event::EliteDive); }
    void EliteLaser(bool play) { Switch(Event::EliteLaser, play); }
    void EliteCharge() { Play(Event::EliteCharge); }
    void EliteStopCharge() { Stop(Event::EliteCharge); }
    void EliteGetHit() { Play(Event::EliteGetHit); }
    void EliteTankGetHit() { Play(Event::EliteTankGetHit); }
    void EliteBravoxGetHit() { Play(Event::EliteBravoxGetHit); }
    void RetreatCharge() { Play(Event::RetreatCharge); }
    void RetreatCast() { Play(Event::RetreatCast); }

    // Mini-bosses and bosses.
    // Every enemy hit calls this; at most one sound per 0.1 s of game time keeps a hail of hits from
    // drowning the mix. Hits inside the window are dropped, not queued.
    void MiniBossGetHit();
    void MiniBossShootSmall() { Play(Event::MiniBossShootSmall); }
    void MiniBossShootMedium() { Play(Event::MiniBossShootMedium); }
    void MiniBossDive() { Play(Event::MiniBossDive); }
    void MiniBossLaser(bool play) { Switch(Event::MiniBossLaser, play); }
    void MiniBossTargetBomb() { Play(Event::MiniBossTargetBomb); }
    void MiniBossCharge() { Play(Event::MiniBossCharge); }
    void MiniBossDie() { Play(Event::MiniBossDie); }
    void BossGetHit() { Play(Event::BossGetHit); }
    void BossPartExplode() { Play(Event::BossPartExplode); }
    void BossExplodeDead() { Play(Event::BossExplodeDead); }
    void BossBulletSmall(bool play) { Switch(Event::BossBulletSmall, play); }
    void BossBulletMedium() { Play(Event::BossBulletMedium); }
    void BossBulletHell() { Play(Event::BossBulletHell); }
    void BossLaser(bool play) { Switch(Event::BossLaser, play); }
    void BossPoison() { Play(Event::BossPoison); }
    void BossRoar() { Play(Event::BossRoar); }
    void BossAsteroidThrough() { Play(Event::BossAsteroidThrough); }
    void BossAsteroidFallDown() { Play(Event::BossAsteroidFallDown); }
    void BossClawThrough() { Play(Event::BossClawThrough); }
    void FulgurosLightBeam() { Play(Event::FulgurosLightBeam); }

    // Hooks that callers make and that have no sound of their own.
    void MagnetEffect() {}
    void StopMagnetLoop() {}
    void ValiantGunShot() {}
    void ValiantTurretShot() {}
    void ValiantGunOverload() {}
    void SpitfireShot() {}
    void SpitfireGunOverload() {}
    void RedtailGunShot() {}
    void RedtailGunOverload() {}
    void FizardGunShot() {}
    void FizardGunOverLoad() {}
    void EnemyCharge() {}
    void FastAsteroid() {}

    // The in-level tracks, one drawn at random per level, and the one drawn last.
    std::vector<Clip> soundTracks = {Load("soundtrack_ingame"), Load("soundtrack_ingame_2")};
    Clip soundTrackIngame = nullptr;
    // Game time of the last hit sound; the first hit of a scene is always heard.
    float lastHitTime = -std::numeric_limits<float>::infinity();

private:
    static Clip Load(std::string_view name);
    static std::array<Clip, kEventCount> LoadClips();
    // The event's sound as its row says, at the volume given.
    void Start(Event event, float volume);

    std::array<Clip, kEventCount> clips = LoadClips();

    static inline engine::Ref<InGameSound> instance;
};
