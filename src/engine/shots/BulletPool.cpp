/*
 * Decides where shots get their bullets: from the installed pool, or from a fallback that
 * instantiates the named template and destroys bullets on return.
 */
#include "engine/shots/BulletPool.h"

#include "engine/io/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

namespace engine {

namespace {
class InstantiatingPool : public BulletPool {
public:
    GameObject* GetBullet(const std::string& bulletName, Vector3 position, float rotationZ) override {
        const Template* source = Templates::Load(bulletName);
        if (!source) {
            Log::Warning("no bullet template \"{}\"", bulletName);
            return nullptr;
        }
        return Instantiate(*source, position, rotationZ);
    }
    void ReturnBullet(GameObject* bullet) override { Destroy(bullet); }
};

InstantiatingPool fallback;
// Not owned: the pool set here must outlive its use, and Set(nullptr) has to come before it is
// destroyed, or Current() returns a dangling reference.
BulletPool* current = nullptr;
} // namespace

BulletPool& BulletPool::Current() {
    return current ? *current : fallback;
}

void BulletPool::Set(BulletPool* pool) {
    current = pool;
}

} // namespace engine
