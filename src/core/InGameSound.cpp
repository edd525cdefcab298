#include "core/InGameSound.h"

#include "engine/audio/AudioClip.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"

InGameSound::Clip InGameSound::Load(std::string_view name) {
    return engine::AudioClip::Load(name);
}

void InGameSound::OneShot(Clip clip, float volume) {
    SoundManager::Instance()->PlaySound(clip, volume, 1.0f);
}

void InGameSound::LoopOn(Clip clip, float volume) {
    SoundManager::Instance()->PlayLoopSound(clip, volume);
}

void InGameSound::LoopOff(Clip clip) {
    SoundManager::Instance()->StopLoopSound(clip);
}

void InGameSound::LoopSwitch(Clip clip, bool play, float volume) {
    if (play)
        LoopOn(clip, volume);
    else
        LoopOff(clip);
}

void InGameSound::Music(Clip clip, float volume, bool loop) {
    SoundManager::Instance()->PlayMusic(clip, volume, 1.0f, loop);
}

void InGameSound::Awake() {
    instance = this;
}

void InGameSound::OnDestroy() {
    if (instance.get() == this)
        instance.reset();
}

void InGameSound::PlaySoundTrack() {
    if (soundTracks.empty())
        return;
    soundTrackIngame =
        soundTracks[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(soundTracks.size())))];
    Music(soundTrackIngame, 0.6f, true);
}

void InGameSound::StopSoundTrack() {
    SoundManager::Instance()->StopAllMusic();
}

void InGameSound::NoiseScape(bool win) {
    LoopOn(win ? noise_scape_win : noise_scape_lose, 1.0f);
}

void InGameSound::StopNoiseScape(bool win) {
    LoopOff(win ? noise_scape_win : noise_scape_lose);
}

void InGameSound::TextInOut(bool textIn) {
    OneShot(textIn ? text_in : text_out, 1.0f);
}

void InGameSound::PlayShipEngine(float volume, bool begin) {
    if (!begin)
        LoopOff(ambience_winds);
    LoopOn(ship_engine, volume);
}

void InGameSound::GetItemSound(std::string_view itemName) {
    Clip clip = nullptr;
    if (itemName == "gold")
        clip = get_item_gold;
    else if (itemName == "overload")
        clip = get_item_overload;
    else if (itemName == "gunupgrade")
        clip = get_item_gun_upgrade;
    else if (itemName == "missile")
        clip = get_item_missile;
    else if (itemName == "shield")
        clip = get_item_shield;
    else if (itemName == "magnet")
        clip = get_item_magnet;
    if (clip)
        OneShot(clip, 1.0f);
}

void InGameSound::ShieldHitEffect(bool play) {
    if (play)
        OneShot(item_effect_shield_hit, 1.0f);
    else
        SoundManager::Instance()->StopSound(item_effect_shield_hit);
}

void InGameSound::MiniBossGetHit() {
    const float now = engine::Time::time();
    if (now - lastHitTime <= 0.1f)
        return;
    lastHitTime = now;
    OneShot(miniboss_get_hit, 0.3f);
}

void InGameSound::PlayBossSoundTrack() {
    Music(soundtrack_boss, 0.6f, true);
}

void InGameSound::PlayVictory() {
    Music(soundtrack_victory, 1.0f, false);
}

void InGameSound::PlayDefeat() {
    Music(soundtrack_defeat, 1.0f, false);
}

void InGameSound::PlayAmbienceWind() {
    LoopOn(ambience_winds, 1.0f);
}

void InGameSound::ButtonClick() {
    OneShot(button_click, 1.0f);
}

void InGameSound::ButtonReplay() {
    OneShot(button_replay, 1.0f);
}

void InGameSound::ButtonBack() {
    OneShot(button_back, 1.0f);
}

void InGameSound::ButtonPlay() {
    OneShot(button_play, 1.0f);
}

void InGameSound::ButtonRevive() {
    OneShot(button_revive, 1.0f);
}

void InGameSound::ButtonNext() {
    OneShot(button_next, 1.0f);
}

void InGameSound::ButtonMainMenu() {
    OneShot(button_mainmenu, 1.0f);
}

void InGameSound::BossWarningSound(bool play) {
    LoopSwitch(boss_warning, play, 6.0f);
}

void InGameSound::StopShipEngine() {
    LoopOff(ship_engine);
}

void InGameSound::ShipEngineWarp() {
    OneShot(ship_engine_warp, 1.0f);
}

void InGameSound::ShipWarpFlight() {
    OneShot(ship_warp_flight, 1.0f);
}

void InGameSound::ShipExplode() {
    OneShot(ship_explode, 1.0f);
}

void InGameSound::ShieldDownEffect() {
    OneShot(item_effect_shield_powerdown, 1.0f);
}

void InGameSound::OverLoadEffect() {
    LoopOn(item_effect_overload, 1.0f);
}

void InGameSound::StopOverLoadEffect() {
    LoopOff(item_effect_overload);
}

void InGameSound::RocketLaunch() {
    OneShot(rocket_launch, 1.0f);
}

void InGameSound::LaserLaser(bool play) {
    LoopSwitch(laser, play, 1.0f);
}

void InGameSound::LightningSound() {
    OneShot(lightning_sound, 1.0f);
}

void InGameSound::SpitfireMissile() {
    OneShot(spitfireMissile, 0.7f);
}

void InGameSound::SpitfireMissileHit() {
    OneShot(spitfireMissleHit, 1.0f);
}

void InGameSound::RedtailRedLaser(bool play) {
    LoopSwitch(redtailLaser, play, 1.0f);
}

void InGameSound::FizardMissile() {
    OneShot(fizard_missile, 1.0f);
}

void InGameSound::FizardMissileHit() {
    OneShot(fizard_missile_hit, 1.0f);
}

void InGameSound::ProximoTurret() {
    OneShot(proximo_turret, 1.0f);
}

void InGameSound::EnemyDive() {
    OneShot(enemy_dive, 1.0f);
}

void InGameSound::EnemyShoot() {
    OneShot(enemy_shoot, 0.7f);
}

void InGameSound::EnemyDie() {
    OneShot(enemy_die, 1.0f);
}

void InGameSound::EliteShoot() {
    OneShot(elite_shoot, 1.0f);
}

void InGameSound::EliteDive() {
    LoopOn(elite_dive, 1.0f);
}

void InGameSound::EliteStopDive() {
    LoopOff(elite_dive);
}

void InGameSound::EliteLaser(bool play) {
    LoopSwitch(elite_laser, play, 1.0f);
}

void InGameSound::EliteCharge() {
    LoopOn(elite_charge, 1.0f);
}

void InGameSound::EliteStopCharge() {
    LoopOff(elite_charge);
}

void InGameSound::EliteGetHit() {
    OneShot(elite_get_hit, 0.1f);
}

void InGameSound::EliteTankGetHit() {
    OneShot(elite_tank_get_hit, 0.1f);
}

void InGameSound::EliteBravoxGetHit() {
    OneShot(elite_tank_get_hit, 0.1f);
}

void InGameSound::RetreatCharge() {
    OneShot(retreatCharge, 1.0f);
}

void InGameSound::RetreatCast() {
    OneShot(retreatCast, 1.0f);
}

void InGameSound::MiniBossShootSmall() {
    OneShot(miniboss_shoot_small, 1.0f);
}

void InGameSound::MiniBossShootMedium() {
    OneShot(miniboss_shoot_medium, 1.0f);
}

void InGameSound::MiniBossDive() {
    OneShot(miniboss_dive, 1.0f);
}

void InGameSound::MiniBossLaser(bool play) {
    LoopSwitch(miniboss_laser, play, 1.0f);
}

void InGameSound::MiniBossTargetBomb() {
    OneShot(miniboss_target_bomb, 0.7f);
}

void InGameSound::MiniBossCharge() {
    OneShot(miniboss_charge, 1.0f);
}

void InGameSound::MiniBossDie() {
    OneShot(miniboss_die, 1.0f);
}

void InGameSound::BossGetHit() {
    OneShot(boss_get_hit, 0.5f);
}

void InGameSound::BossPartExplode() {
    OneShot(boss_part_explode, 1.0f);
}

void InGameSound::BossExplodeDead() {
    OneShot(boss_explode_dead, 3.0f);
}

void InGameSound::BossBulletSmall(bool play) {
    LoopSwitch(boss_bullet_small, play, 1.0f);
}

void InGameSound::BossBulletMedium() {
    OneShot(boss_bullet_medium, 1.0f);
}

void InGameSound::BossBulletHell() {
    OneShot(boss_bullet_hellshoot, 1.0f);
}

void InGameSound::BossLaser(bool play) {
    LoopSwitch(boss_laser, play, 1.0f);
}

void InGameSound::BossPoison() {
    OneShot(boss_poison, 1.0f);
}

void InGameSound::BossRoar() {
    OneShot(boss_roar, 1.0f);
}

void InGameSound::BossAsteroidThrough() {
    OneShot(boss_asteroid_through, 1.0f);
}

void InGameSound::BossAsteroidFallDown() {
    OneShot(boss_asteroid_falldown, 1.0f);
}

void InGameSound::BossClawThrough() {
    OneShot(boss_claw_though, 1.0f);
}

void InGameSound::FulgurosLightBeam() {
    OneShot(fulguros_lightbeam, 1.0f);
}
