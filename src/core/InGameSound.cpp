/*
 * Turns gameplay events into calls on SoundManager. Play looks up the event's row and passes its
 * volume to Start, which picks the manager call by the row's kind; Stop picks the matching stop
 * call by the same kind. The rows and the clips array share one index, the event's number, so the
 * table, the enumeration and the loaded clips must keep the same order. The level soundtracks
 * bypass the table and go straight to the manager.
 */
#include "core/InGameSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"

#include <utility>

namespace {
using E = InGameSound::Event;
using K = InGameSound::Kind;

// Changing a row's kind redirects both Start and Stop, so callers need no edit. Rows may share a
// clip name, as EliteTankGetHit and EliteBravoxGetHit do.
constexpr std::array<InGameSound::Row, InGameSound::kEventCount> kRows = {{
    {E::BossSoundTrack, "soundtrack_boss", K::Music, 0.6f},
    {E::Victory, "soundtrack_victory", K::MusicOnce, 1.0f},
    {E::Defeat, "soundtrack_defeat", K::MusicOnce, 1.0f},
    {E::AmbienceWind, "ambience_winds", K::Loop, 1.0f},
    {E::NoiseScapeWin, "noise_scape_win", K::Loop, 1.0f},
    {E::NoiseScapeLose, "noise_scape_lose", K::Loop, 1.0f},
    {E::TextIn, "text_in", K::Shot, 1.0f},
    {E::TextOut, "text_out", K::Shot, 1.0f},
    {E::ShipEngine, "ship_engine", K::Loop, 1.0f}, // the caller gives the engine's volume
    {E::GetItemGold, "get_item_gold", K::Shot, 1.0f},
    {E::GetItemOverload, "get_item_overload", K::Shot, 1.0f},
    {E::GetItemGunUpgrade, "get_item_gun_upgrade", K::Shot, 1.0f},
    {E::GetItemMissile, "get_item_missile", K::Shot, 1.0f},
    {E::GetItemShield, "get_item_shield", K::Shot, 1.0f},
    {E::GetItemMagnet, "get_item_magnet", K::Shot, 1.0f},
    {E::ShieldHit, "item_effect_shield_hit", K::Shot, 1.0f},
    {E::MiniBossGetHit, "miniboss_get_hit", K::Shot, 0.3f},
    {E::ButtonClick, "button_click", K::Shot, 1.0f},
    {E::ButtonReplay, "button_replay", K::Shot, 1.0f},
    {E::ButtonBack, "button_back", K::Shot, 1.0f},
    {E::ButtonPlay, "button_play", K::Shot, 1.0f},
    {E::ButtonRevive, "button_revive", K::Shot, 1.0f},
    {E::ButtonNext, "button_next", K::Shot, 1.0f},
    {E::ButtonMainMenu, "button_mainmenu", K::Shot, 1.0f},
    {E::BossWarning, "boss_warning", K::Loop, 6.0f},
    {E::ShipEngineWarp, "ship_engine_warp", K::Shot, 1.0f},
    {E::ShipWarpFlight, "ship_warp_flight", K::Shot, 1.0f},
    {E::ShipExplode, "ship_explode", K::Shot, 1.0f},
    {E::ShieldDown, "item_effect_shield_powerdown", K::Shot, 1.0f},
    {E::OverLoad, "item_effect_overload", K::Loop, 1.0f},
    {E::RocketLaunch, "rocket_launch", K::Shot, 1.0f},
    {E::Laser, "laser", K::Loop, 1.0f},
    {E::Lightning, "lightning_sound", K::Shot, 1.0f},
    {E::SpitfireMissile, "spitfireMissile", K::Shot, 0.7f},
    {E::SpitfireMissileHit, "spitfireMissleHit", K::Shot, 1.0f},
    {E::RedtailRedLaser, "redtailLaser", K::Loop, 1.0f},
    {E::FizardMissile, "fizard_missile", K::Shot, 1.0f},
    {E::FizardMissileHit, "fizard_missile_hit", K::Shot, 1.0f},
    {E::ProximoTurret, "proximo_turret", K::Shot, 1.0f},
    {E::EnemyDive, "enemy_dive", K::Shot, 1.0f},
    {E::EnemyShoot, "enemy_shoot", K::Shot, 0.7f},
    {E::EnemyDie, "enemy_die", K::Shot, 1.0f},
    {E::EliteShoot, "elite_shoot", K::Shot, 1.0f},
    {E::EliteDive, "elite_dive", K::Loop, 1.0f},
    {E::EliteLaser, "elite_laser", K::Loop, 1.0f},
    {E::EliteCharge, "elite_charge", K::Loop, 1.0f},
    {E::EliteGetHit, "elite_get_hit", K::Shot, 0.1f},
    {E::EliteTankGetHit, "elite_tank_get_hit", K::Shot, 0.1f},
    {E::EliteBravoxGetHit, "elite_tank_get_hit", K::Shot, 0.1f},
    {E::RetreatCharge, "retreatCharge", K::Shot, 1.0f},
    {E::RetreatCast, "retreatCast", K::Shot, 1.0f},
    {E::MiniBossShootSmall, "miniboss_shoot_small", K::Shot, 1.0f},
    {E::MiniBossShootMedium, "miniboss_shoot_medium", K::Shot, 1.0f},
    {E::MiniBossDive, "miniboss_dive", K::Shot, 1.0f},
    {E::MiniBossLaser, "miniboss_laser", K::Loop, 1.0f},
    {E::MiniBossTargetBomb, "miniboss_target_bomb", K::Shot, 0.7f},
    {E::MiniBossCharge, "miniboss_charge", K::Shot, 1.0f},
    {E::MiniBossDie, "miniboss_die", K::Shot, 1.0f},
    {E::BossGetHit, "boss_get_hit", K::Shot, 0.5f},
    {E::BossPartExplode, "boss_part_explode", K::Shot, 1.0f},
    {E::BossExplodeDead, "boss_explode_dead", K::Shot, 3.0f},
    {E::BossBulletSmall, "boss_bullet_small", K::Loop, 1.0f},
    {E::BossBulletMedium, "boss_bullet_medium", K::Shot, 1.0f},
    {E::BossBulletHell, "boss_bullet_hellshoot", K::Shot, 1.0f},
    {E::BossLaser, "boss_laser", K::Loop, 1.0f},
    {E::BossPoison, "boss_poison", K::Shot, 1.0f},
    {E::BossRoar, "boss_roar", K::Shot, 1.0f},
    {E::BossAsteroidThrough, "boss_asteroid_through", K::Shot, 1.0f},
    {E::BossAsteroidFallDown, "boss_asteroid_falldown", K::Shot, 1.0f},
    {E::BossClawThrough, "boss_claw_though", K::Shot, 1.0f},
    {E::FulgurosLightBeam, "fulguros_lightbeam", K::Shot, 1.0f},
}};

// A row out of place would give an event another event's sound.
constexpr bool RowsInEventOrder() {
    // A forgotten row is caught too: the array is then padded at the end with zeroed rows, whose
    // event 0 matches no index but the first.
    for (size_t i = 0; i < kRows.size(); ++i)
        if (static_cast<size_t>(kRows[i].event) != i)
            return false;
    return true;
}
static_assert(RowsInEventOrder());

// The names the pick-ups report, and their sounds.
constexpr std::pair<std::string_view, E> kItemSounds[] = {
    {"gold", E::GetItemGold},       {"overload", E::GetItemOverload}, {"gunupgrade", E::GetItemGunUpgrade},
    {"missile", E::GetItemMissile}, {"shield", E::GetItemShield},     {"magnet", E::GetItemMagnet},
};

// The index is not checked, so Event::Count, which has no row, must not be passed.
const InGameSound::Row& RowOf(E event) {
    return kRows[static_cast<size_t>(event)];
}
} // namespace

InGameSound::Clip InGameSound::Load(std::string_view name) {
    return engine::AudioClip::Load(name);
}

// Runs as the initializer of the clips member, so the clips are requested while the component is
// constructed, before Awake. Each one lands at its event's number, where ClipOf reads it.
std::array<InGameSound::Clip, InGameSound::kEventCount> InGameSound::LoadClips() {
    std::array<Clip, kEventCount> loaded{};
    for (size_t i = 0; i < kRows.size(); ++i)
        loaded[i] = Load(kRows[i].clip);
    return loaded;
}

// The component that wakes last becomes the one Instance returns.
void InGameSound::Awake() {
    instance = this;
}

void InGameSound::OnDestroy() {
    // If a newer component has already taken over, destroying the older one must not clear the
    // newer registration.
    if (instance.get() == this)
        instance.reset();
}

void InGameSound::Play(Event event) {
    Start(event, RowOf(event).volume);
}

// Takes the volume separately from the row so that PlayShipEngine can set its own; Play passes the
// row's.
void InGameSound::Start(Event event, float volume) {
    SoundManager* manager = SoundManager::Instance();
    Clip clip = ClipOf(event);
    switch (RowOf(event).kind) {
    case Kind::Shot:
        manager->PlaySound(clip, volume, 1.0f);
        break;
    case Kind::Loop:
        manager->PlayLoopSound(clip, volume);
        break;
    case Kind::Music:
    case Kind::MusicOnce:
        // The last argument is true for Music and false for MusicOnce, so BossSoundTrack loops
        // while Victory plays through once.
        manager->PlayMusic(clip, volume, 1.0f, RowOf(event).kind == Kind::Music);
        break;
    }
}

// Must mirror the cases in Start, because a sound begun through PlayLoopSound is ended through
// StopLoopSound, not StopSound. The manager receives only the clip, not the event.
void InGameSound::Stop(Event event) {
    SoundManager* manager = SoundManager::Instance();
    Clip clip = ClipOf(event);
    switch (RowOf(event).kind) {
    case Kind::Shot:
        manager->StopSound(clip);
        break;
    case Kind::Loop:
        manager->StopLoopSound(clip);
        break;
    case Kind::Music:
    case Kind::MusicOnce:
        manager->StopMusic(clip);
        break;
    }
}

void InGameSound::PlaySoundTrack() {
    if (soundTracks.empty())
        return;
    // With two tracks this asks for Range(0, 2), and the index must be 0 or 1, so it relies on the
    // upper bound being left out. The early return above keeps an empty list from being indexed.
    soundTrackIngame =
        soundTracks[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(soundTracks.size())))];
    SoundManager::Instance()->PlayMusic(soundTrackIngame, 0.6f, 1.0f, true);
}

void InGameSound::StopSoundTrack() {
    // Covers all music rather than just soundTrackIngame, so a boss or victory track goes as well.
    SoundManager::Instance()->StopAllMusic();
}

// With begin false the wind ambience is stopped before the engine loop starts; with begin true the
// wind is left as it is.
void InGameSound::PlayShipEngine(float volume, bool begin) {
    if (!begin)
        Stop(Event::AmbienceWind);
    Start(Event::ShipEngine, volume);
}

// "gold" finds GetItemGold, which then plays as a Shot at its row's volume.
void InGameSound::GetItemSound(std::string_view itemName) {
    for (const auto& [name, event] : kItemSounds)
        if (name == itemName) {
            Play(event);
            return;
        }
}

void InGameSound::MiniBossGetHit() {
    const float now = engine::Time::time();
    // A hit at 5.00 s sounds, one at 5.06 s is dropped and one at 5.12 s sounds. Dropped hits
    // leave lastHitTime alone, so a steady stream of hits still sounds at intervals instead of
    // silencing itself.
    if (now - lastHitTime <= 0.1f)
        return;
    lastHitTime = now;
    Play(Event::MiniBossGetHit);
}
