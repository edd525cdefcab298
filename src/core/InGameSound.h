#pragma once

#include "core/SoundManager.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <limits>
#include <string_view>
#include <vector>

// The sounds of the level scenes, one method per game event. Gameplay names the event; the clip and
// its volume are fixed here, so that the mix stays in one place.
class InGameSound : public engine::Component {
public:
    using Clip = SoundManager::Clip;

    static InGameSound* Instance() { return instance.get(); }

    void Awake() override;
    void OnDestroy() override;

    // Music and ambience.
    void PlaySoundTrack();
    void StopSoundTrack();
    void NoiseScape(bool win);
    void StopNoiseScape(bool win);
    void TextInOut(bool textIn);

    // The ship and its pick-ups.
    void PlayShipEngine(float volume, bool begin);
    // "gold", "overload", "gunupgrade", "missile", "shield" or "magnet", exactly; anything else is silent.
    void GetItemSound(std::string_view itemName);
    void ShieldHitEffect(bool play);
    // Every enemy hit calls this; at most one sound per 0.1 s of game time keeps a hail of hits from
    // drowning the mix. Hits inside the window are dropped, not queued.
    void MiniBossGetHit();

    void PlayBossSoundTrack();
    void PlayVictory();
    void PlayDefeat();
    void PlayAmbienceWind();
    void ButtonClick();
    void ButtonReplay();
    void ButtonBack();
    void ButtonPlay();
    void ButtonRevive();
    void ButtonNext();
    void ButtonMainMenu();
    void BossWarningSound(bool play);
    void StopShipEngine();
    void ShipEngineWarp();
    void ShipWarpFlight();
    void ShipExplode();
    void ShieldDownEffect();
    void OverLoadEffect();
    void StopOverLoadEffect();
    void RocketLaunch();
    void LaserLaser(bool play);
    void LightningSound();
    void SpitfireMissile();
    void SpitfireMissileHit();
    void RedtailRedLaser(bool play);
    void FizardMissile();
    void FizardMissileHit();
    void ProximoTurret();
    void EnemyDive();
    void EnemyShoot();
    void EnemyDie();
    void EliteShoot();
    void EliteDive();
    void EliteStopDive();
    void EliteLaser(bool play);
    void EliteCharge();
    void EliteStopCharge();
    void EliteGetHit();
    void EliteTankGetHit();
    void EliteBravoxGetHit();
    void RetreatCharge();
    void RetreatCast();
    void MiniBossShootSmall();
    void MiniBossShootMedium();
    void MiniBossDive();
    void MiniBossLaser(bool play);
    void MiniBossTargetBomb();
    void MiniBossCharge();
    void MiniBossDie();
    void BossGetHit();
    void BossPartExplode();
    void BossExplodeDead();
    void BossBulletSmall(bool play);
    void BossBulletMedium();
    void BossBulletHell();
    void BossLaser(bool play);
    void BossPoison();
    void BossRoar();
    void BossAsteroidThrough();
    void BossAsteroidFallDown();
    void BossClawThrough();
    void FulgurosLightBeam();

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

    Clip soundtrack_boss = Load("soundtrack_boss");
    Clip soundtrack_victory = Load("soundtrack_victory");
    Clip soundtrack_defeat = Load("soundtrack_defeat");
    Clip ambience_winds = Load("ambience_winds");
    Clip button_click = Load("button_click");
    Clip button_replay = Load("button_replay");
    Clip button_back = Load("button_back");
    Clip button_play = Load("button_play");
    Clip button_revive = Load("button_revive");
    Clip button_next = Load("button_next");
    Clip button_mainmenu = Load("button_mainmenu");
    Clip boss_warning = Load("boss_warning");
    Clip ship_engine = Load("ship_engine");
    Clip ship_engine_warp = Load("ship_engine_warp");
    Clip ship_warp_flight = Load("ship_warp_flight");
    Clip ship_explode = Load("ship_explode");
    Clip item_effect_shield_powerdown = Load("item_effect_shield_powerdown");
    Clip item_effect_overload = Load("item_effect_overload");
    Clip rocket_launch = Load("rocket_launch");
    Clip laser = Load("laser");
    Clip lightning_sound = Load("lightning_sound");
    Clip spitfireMissile = Load("spitfireMissile");
    Clip spitfireMissleHit = Load("spitfireMissleHit");
    Clip redtailLaser = Load("redtailLaser");
    Clip fizard_missile = Load("fizard_missile");
    Clip fizard_missile_hit = Load("fizard_missile_hit");
    Clip proximo_turret = Load("proximo_turret");
    Clip enemy_dive = Load("enemy_dive");
    Clip enemy_shoot = Load("enemy_shoot");
    Clip enemy_die = Load("enemy_die");
    Clip elite_shoot = Load("elite_shoot");
    Clip elite_dive = Load("elite_dive");
    Clip elite_laser = Load("elite_laser");
    Clip elite_charge = Load("elite_charge");
    Clip elite_get_hit = Load("elite_get_hit");
    Clip elite_tank_get_hit = Load("elite_tank_get_hit");
    Clip retreatCharge = Load("retreatCharge");
    Clip retreatCast = Load("retreatCast");
    Clip miniboss_shoot_small = Load("miniboss_shoot_small");
    Clip miniboss_shoot_medium = Load("miniboss_shoot_medium");
    Clip miniboss_dive = Load("miniboss_dive");
    Clip miniboss_laser = Load("miniboss_laser");
    Clip miniboss_target_bomb = Load("miniboss_target_bomb");
    Clip miniboss_charge = Load("miniboss_charge");
    Clip miniboss_die = Load("miniboss_die");
    Clip boss_get_hit = Load("boss_get_hit");
    Clip boss_part_explode = Load("boss_part_explode");
    Clip boss_explode_dead = Load("boss_explode_dead");
    Clip boss_bullet_small = Load("boss_bullet_small");
    Clip boss_bullet_medium = Load("boss_bullet_medium");
    Clip boss_bullet_hellshoot = Load("boss_bullet_hellshoot");
    Clip boss_laser = Load("boss_laser");
    Clip boss_poison = Load("boss_poison");
    Clip boss_roar = Load("boss_roar");
    Clip boss_asteroid_through = Load("boss_asteroid_through");
    Clip boss_asteroid_falldown = Load("boss_asteroid_falldown");
    Clip boss_claw_though = Load("boss_claw_though");
    Clip fulguros_lightbeam = Load("fulguros_lightbeam");
    Clip noise_scape_win = Load("noise_scape_win");
    Clip noise_scape_lose = Load("noise_scape_lose");
    Clip text_in = Load("text_in");
    Clip text_out = Load("text_out");
    Clip get_item_gold = Load("get_item_gold");
    Clip get_item_overload = Load("get_item_overload");
    Clip get_item_gun_upgrade = Load("get_item_gun_upgrade");
    Clip get_item_missile = Load("get_item_missile");
    Clip get_item_shield = Load("get_item_shield");
    Clip get_item_magnet = Load("get_item_magnet");
    Clip item_effect_shield_hit = Load("item_effect_shield_hit");
    Clip miniboss_get_hit = Load("miniboss_get_hit");

private:
    static Clip Load(std::string_view name);
    static void OneShot(Clip clip, float volume);
    static void LoopOn(Clip clip, float volume);
    static void LoopOff(Clip clip);
    static void LoopSwitch(Clip clip, bool play, float volume);
    static void Music(Clip clip, float volume, bool loop);

    static inline engine::Ref<InGameSound> instance;
};
