#pragma once

#include "core/PooledShot.h"

#include "engine/io/StringHash.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/shots/BulletPool.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
class Transform;
struct Template;
struct MadeAhead;
} // namespace engine

// The object pool of the current scene. Objects of a match are built from their templates once and
// then parked and handed out again instead of being destroyed. Any object can be parked in a folder
// named after its template (a child of the pool, parked objects first in, first out); the most
// frequent ones (bullets, flares and their explosions) have lists of their own. The pool goes with
// its scene, together with everything parked in it and every pending delayed return. While it lives,
// the bullet-pattern shots of the scene take their bullets from its bullet list and give them back there.
class Pooling : public engine::Component {
public:
    Pooling() = default;
    Pooling(const Pooling&) = delete;
    Pooling& operator=(const Pooling&) = delete;

    // The pool of the current scene, made on the object "Pooling" when there is none.
    static Pooling* Instance();

    void Awake() override;
    void OnDestroy() override;

    engine::Transform* myTransform() const { return mytransform; }

    // A parked object of folder `name`, or a new one from the template "Prefabs/" + path + name;
    // active when isEnable. `path` is one of "Bullets/", "Effects/", "Items/", "Enemies/",
    // "Obstacles/", "EnemyEntry/", "Others/" or empty.
    engine::GameObject* SpawnObject(std::string_view name, bool isEnable, std::string_view path);
    engine::GameObject* SpawnObject(std::string_view name, std::string_view path);
    engine::GameObject* SpawnObject(std::string_view name, engine::Vector3 position, bool isEnable,
                                    std::string_view path);
    engine::GameObject* SpawnObject(std::string_view name, engine::Vector3 position, float rotationZ,
                                    bool isEnable, std::string_view path);
    engine::GameObject* SpawnEnemy(std::string_view name, bool active);
    // Where a kind is parked between hand-outs: in one of the lists (bullets, flares and their
    // explosions) or in its folder (everything handed out by SpawnObject).
    enum class Parking { InList, InFolder };
    // Makes objects of the template "Prefabs/" + path + name ahead of use until `count` of them wait,
    // so that handing them out later builds nothing: a spawn that finds none of the name parked takes
    // one of these instead of building one, and play goes exactly as if it had been built then. A
    // kind parked in a folder has its folder made now too.
    void Prefill(std::string_view path, std::string_view name, size_t count,
                 Parking parking = Parking::InList);
    // The same for the bullet that a ship or an enemy names, which may be none with a template of its
    // own ("Prefabs/Bullets/" + name): then nothing is made.
    void PrefillShot(const std::string& name, size_t count);
    // Parks obj in folder `name` (which becomes its name), at once or after delayTime real-time
    // seconds; a delayed return lapses when the object has been handed out again meanwhile.
    void ReturnObject(std::string_view name, engine::GameObject* obj, float delayTime);
    // Which hand-out of the object is the latest (0 for one never handed out): a user that kept an
    // object compares it with the one it got, to know whether the object is still its own.
    uint64_t Serial(const engine::GameObject* object) const;

    // The first listed bullet of that name that is parked, or a new one from "Prefabs/Bullets/" + name.
    // Its position is left as it was: the caller places it. The shots are game code, a floor above the
    // pool, so the caller names the shot type T it expects (any PooledShot): a built object of another
    // type is a content error.
    template <typename T> T* SpawnBullet(std::string_view name) {
        return static_cast<T*>(SpawnListed(bullets, bulletContainer, name, "Bullets/", "Bullet", &IsA<T>));
    }
    void ReturnBullet(PooledShot* bullet, float delayTime);
    // Flares the same way, from "Prefabs/Flares/" + name.
    template <typename T> T* SpawnFlare(std::string_view name) {
        return static_cast<T*>(SpawnListed(flares, flareContainer, name, "Flares/", "Flare", &IsA<T>));
    }
    void ReturnFlare(PooledShot* flare, float delayTime);

    // An inactive listed explosion of that name, or a new one from "Prefabs/Effects/" + name, at position.
    engine::Transform* SpawnBulletExplode(std::string_view name, engine::Vector3 position);
    void ReturnBulletExplode(engine::Transform* bulletExplode, float delayTime);
    engine::Transform* SpawnFlareExplode(std::string_view name, engine::Vector3 position);
    void ReturnFlareExplode(engine::Transform* flareExplode, float delayTime);

private:
    // The shots' view of the bullet list: a bullet is named as for SpawnBullet and handed back at once;
    // an object that is no Bullet was never the pool's, so it is destroyed as the shots' default would.
    class ShotBullets : public engine::BulletPool {
    public:
        explicit ShotBullets(Pooling& pool) : pool_(pool) {}
        engine::GameObject* GetBullet(const std::string& bulletName, engine::Vector3 position,
                                      float rotationZ) override;
        void ReturnBullet(engine::GameObject* bullet) override;

    private:
        Pooling& pool_;
    };

    // A list of bullets or flares; entries are only ever added. Only the pool parks an entry, so every
    // entry below `firstParked` is known to be out and a spawn's walk from the front can start there.
    struct Listed {
        std::vector<engine::Ref<PooledShot>> entries;
        size_t firstParked = 0;
    };
    struct HandOutRecord {
        uint64_t serial = 0;
        size_t listIndex = 0; // where a bullet or flare stands in its list
    };

    // Whether a newly built object's shot is of the kind its store holds.
    using ShotCheck = bool (*)(const PooledShot*);
    template <typename T> static bool IsA(const PooledShot* shot) {
        return dynamic_cast<const T*>(shot) != nullptr;
    }
    PooledShot* SpawnListed(Listed& list, engine::Transform* container, std::string_view name,
                            std::string_view path, const char* kind, ShotCheck isKind);
    engine::Transform* SpawnExplode(std::vector<engine::Ref<engine::Transform>>& list,
                                    engine::Transform* container, std::string_view name,
                                    engine::Vector3 position);
    void ReturnExplode(engine::Transform* explode, float delayTime);
    void ReturnListed(Listed& list, PooledShot* item, float delayTime);

    engine::Transform* Folder(std::string_view name);
    static const engine::Template& TemplateOf(std::string_view path, std::string_view name);
    // One made ahead of that template, placed and woken, or null when none waits.
    engine::GameObject* WakeAhead(std::string_view path, std::string_view name, engine::Vector3 position,
                                  float rotationZ);
    engine::Ref<engine::Transform> MakeContainer(const char* name);
    engine::GameObject* Build(std::string_view path, std::string_view name, engine::Vector3 position = {},
                              float rotationZ = 0);
    // The first object parked in folder `name`, moved to the top of the scene, or a new one.
    engine::GameObject* Take(std::string_view name, std::string_view path, engine::Vector3 position,
                             float rotationZ);
    // Each hand-out of an object gets the next serial; a delayed return applies only to the hand-out
    // it was asked for, so it can never park an object that is back in use.
    HandOutRecord& HandOut(const engine::GameObject* object);
    // Parks at once, or after delayTime real-time seconds when that hand-out is still the last one.
    template <typename F> void Park(engine::GameObject* object, float delayTime, F park);

    static inline engine::Ref<Pooling> instance;

    engine::Transform* mytransform = nullptr;
    Listed flares;
    engine::Ref<engine::Transform> flareContainer;
    std::vector<engine::Ref<engine::Transform>> flareExplodes;
    engine::Ref<engine::Transform> flareExplodeContainer;
    Listed bullets;
    engine::Ref<engine::Transform> bulletContainer;
    std::vector<engine::Ref<engine::Transform>> bulletExplodes;
    engine::Ref<engine::Transform> bulletExplodeContainer;
    std::unordered_map<uint64_t, HandOutRecord> handOuts_; // by object id
    struct AheadStock {
        std::string path;
        std::vector<engine::MadeAhead> made;
    };
    engine::Ref<engine::Transform> aheadContainer;
    std::unordered_map<std::string, AheadStock, engine::StringHash, std::equal_to<>> madeAhead_; // by name
    ShotBullets shotBullets_{*this};
};
