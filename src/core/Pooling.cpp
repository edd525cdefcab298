#include "core/Pooling.h"

#include "engine/io/ContentError.h"
#include "engine/loop/Routine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"

#include <fmt/format.h>

#include <algorithm>

namespace {
constexpr engine::Vector3 kPoolPosition{0, 15, 0};
// Room kept from the start in each list of shots and explosions and in its container, more than the
// busiest boss fight keeps out at once, so that a new peak in play does not grow them.
constexpr size_t kListRoom = 256;
// Room a new folder keeps for the objects coming back to it, so that the first few returns of a kind
// that was not made ahead do not grow it one by one.
constexpr size_t kFolderRoom = 8;

uint64_t KeyOf(const engine::GameObject* object) {
    return uint64_t{object->id().index} << 32 | object->id().generation;
}

// Real time, so that a parked-later object is parked on time during a pause too. The call is kept in
// the routine's own (recycled) frame: a delayed return makes no heap allocation.
template <typename F> engine::Routine ParkAfter(float delayTime, F park) {
    co_await engine::WaitForSecondsRealtime(delayTime);
    park();
}
} // namespace

Pooling* Pooling::Instance() {
    if (!instance)
        instance = engine::GameObject::Create("Pooling")->AddComponent<Pooling>();
    return instance.get();
}

void Pooling::Awake() {
    mytransform = transform();
    mytransform->setPosition(kPoolPosition);
    bulletContainer = MakeContainer("BulletContainer");
    bulletExplodeContainer = MakeContainer("BulletExplodeContainer");
    flareContainer = MakeContainer("FlareContainer");
    flareExplodeContainer = MakeContainer("FlareExplodeContainer");
    for (Listed* list : {&bullets, &flares})
        list->entries.reserve(kListRoom);
    for (auto* explodes : {&bulletExplodes, &flareExplodes})
        explodes->reserve(kListRoom);
    for (engine::Transform* container : {bulletContainer.get(), bulletExplodeContainer.get(),
                                         flareContainer.get(), flareExplodeContainer.get()})
        container->ReserveChildren(kListRoom);
    engine::BulletPool::Set(&shotBullets_);
}

void Pooling::OnDestroy() {
    // A newer pool may already serve the shots; only this pool's own service is withdrawn.
    if (&engine::BulletPool::Current() == &shotBullets_)
        engine::BulletPool::Set(nullptr);
}

engine::GameObject* Pooling::ShotBullets::GetBullet(const std::string& bulletName, engine::Vector3 position,
                                                    float rotationZ) {
    PooledShot* bullet = pool_.SpawnBullet<PooledShot>(bulletName);
    bullet->myTransform()->setPosition(position);
    bullet->myTransform()->setRotationZ(rotationZ);
    return bullet->gameObject();
}

void Pooling::ShotBullets::ReturnBullet(engine::GameObject* bullet) {
    if (!bullet)
        return;
    if (PooledShot* listed = bullet->GetComponent<PooledShot>())
        pool_.ReturnBullet(listed, 0);
    else
        engine::Destroy(bullet);
}

engine::Ref<engine::Transform> Pooling::MakeContainer(const char* name) {
    engine::Transform* container = engine::GameObject::Create(name, mytransform)->transform();
    container->setLocalPosition({});
    return container;
}

engine::Transform* Pooling::Folder(std::string_view name) {
    // An exact match of a direct child: a folder key may hold "/", which is no path here.
    for (engine::Transform* child : mytransform->children())
        if (child->name() == name)
            return child;
    engine::Transform* folder = engine::GameObject::Create(std::string(name), mytransform)->transform();
    folder->setLocalPosition({});
    folder->ReserveChildren(kFolderRoom);
    return folder;
}

const engine::Template& Pooling::TemplateOf(std::string_view path, std::string_view name) {
    std::string templatePath = fmt::format("Prefabs/{}{}", path, name);
    const engine::Template* source = engine::Templates::Load(templatePath);
    if (!source)
        throw engine::ContentError(fmt::format("pool: no object template \"{}\"", templatePath));
    return *source;
}

engine::GameObject* Pooling::Build(std::string_view path, std::string_view name, engine::Vector3 position,
                                   float rotationZ) {
    if (engine::GameObject* woken = WakeAhead(path, name, position, rotationZ))
        return woken;
    engine::GameObject* object = engine::Instantiate(TemplateOf(path, name), position, rotationZ);
    object->setName(std::string(name));
    return object;
}

void Pooling::Prefill(std::string_view path, std::string_view name, size_t count, Parking parking) {
    if (!aheadContainer) {
        aheadContainer = MakeContainer("MadeAheadContainer");
        aheadContainer->gameObject()->SetActive(false);
        // At the world's origin, so that a template building under it places its parts as it would
        // at the top of the scene.
        aheadContainer->setPosition({});
    }
    auto found = madeAhead_.find(name);
    if (found == madeAhead_.end())
        found = madeAhead_.emplace(std::string(name), AheadStock{std::string(path), {}}).first;
    AheadStock& stock = found->second;
    // A wave asks again for what an earlier one stocked: the template is looked up only to make more.
    if (stock.path == path && stock.made.size() < count) {
        const engine::Template& source = TemplateOf(path, name);
        while (stock.made.size() < count) {
            engine::MadeAhead made;
            engine::GameObject* object = engine::InstantiateAhead(source, aheadContainer, made);
            if (!object)
                return;
            object->setName(std::string(name));
            handOuts_.try_emplace(KeyOf(object));
            stock.made.push_back(std::move(made));
        }
    }
    // Every object still made ahead may be in play at the top of the scene at once.
    mytransform->root()->ReserveSiblings(static_cast<size_t>(aheadContainer->childCount()));
    if (parking != Parking::InFolder)
        return;
    // Its folder is made now too, with room for the whole stock to come back, so that neither the
    // first hand-out nor a return in play builds one or grows it.
    engine::Transform* folder = Folder(name);
    folder->ReserveChildren(static_cast<size_t>(folder->childCount()) + stock.made.size());
}

void Pooling::PrefillShot(const std::string& name, size_t count) {
    if (!name.empty() && engine::Templates::Exists("Prefabs/Bullets/" + name))
        Prefill("Bullets/", name, count);
}

engine::GameObject* Pooling::WakeAhead(std::string_view path, std::string_view name, engine::Vector3 position,
                                       float rotationZ) {
    auto found = madeAhead_.find(name);
    if (found == madeAhead_.end() || found->second.path != path || found->second.made.empty())
        return nullptr;
    std::vector<engine::MadeAhead>& made = found->second.made;
    engine::GameObject* object = engine::WakeAhead(made.back(), position, rotationZ);
    made.pop_back();
    return object;
}

engine::GameObject* Pooling::Take(std::string_view name, std::string_view path, engine::Vector3 position,
                                  float rotationZ) {
    engine::Transform* folder = Folder(name);
    if (folder->childCount() == 0)
        return Build(path, name, position, rotationZ);
    engine::GameObject* object = folder->GetChild(0)->gameObject();
    object->transform()->SetParent(nullptr);
    return object;
}

Pooling::HandOutRecord& Pooling::HandOut(const engine::GameObject* object) {
    HandOutRecord& record = handOuts_[KeyOf(object)];
    ++record.serial;
    return record;
}

uint64_t Pooling::Serial(const engine::GameObject* object) const {
    auto found = handOuts_.find(KeyOf(object));
    return found == handOuts_.end() ? 0 : found->second.serial;
}

template <typename F> void Pooling::Park(engine::GameObject* object, float delayTime, F park) {
    if (!object)
        return;
    if (delayTime <= 0) {
        park();
        return;
    }
    StartRoutine(ParkAfter(delayTime, [this, target = engine::Ref<engine::GameObject>(object),
                                       serial = Serial(object), park = std::move(park)] {
        if (target && Serial(target) == serial)
            park();
    }));
}

engine::GameObject* Pooling::SpawnObject(std::string_view name, bool isEnable, std::string_view path) {
    engine::GameObject* object = Take(name, path, {}, 0);
    object->SetActive(isEnable);
    HandOut(object);
    return object;
}

engine::GameObject* Pooling::SpawnObject(std::string_view name, std::string_view path) {
    return SpawnObject(name, true, path);
}

engine::GameObject* Pooling::SpawnObject(std::string_view name, engine::Vector3 position, bool isEnable,
                                         std::string_view path) {
    return SpawnObject(name, position, 0, isEnable, path);
}

engine::GameObject* Pooling::SpawnObject(std::string_view name, engine::Vector3 position, float rotationZ,
                                         bool isEnable, std::string_view path) {
    engine::GameObject* object = Take(name, path, position, rotationZ);
    object->transform()->setPosition(position);
    object->transform()->setRotationZ(rotationZ);
    object->SetActive(isEnable);
    HandOut(object);
    return object;
}

engine::GameObject* Pooling::SpawnEnemy(std::string_view name, bool active) {
    return SpawnObject(name, active, "Enemies/");
}

void Pooling::ReturnObject(std::string_view name, engine::GameObject* obj, float delayTime) {
    // The folder is found now, so the delayed call holds no copy of the name.
    Park(obj, delayTime,
         [folder = engine::Ref<engine::Transform>(Folder(name)),
          object = engine::Ref<engine::GameObject>(obj)] {
             if (!folder) // gone with the pool's own objects: nothing left to park in
                 return;
             object->SetActive(false);
             object->transform()->SetParent(folder);
             object->transform()->setLocalPosition({});
             // Pooled objects keep their name: setting it again would copy it at every return.
             if (object->name() != folder->name())
                 object->setName(folder->name());
         });
}

PooledShot* Pooling::SpawnListed(Listed& list, engine::Transform* container, std::string_view name,
                                 std::string_view path, const char* kind, ShotCheck isKind) {
    // The first parked entry of the name in list order, as a walk from the front would find it.
    bool parkedBefore = false;
    for (size_t i = list.firstParked; i < list.entries.size(); ++i) {
        PooledShot* item = list.entries[i].get();
        bool parked = item && item->inPool;
        if (parked && item->gameObject()->name() == name) {
            if (!parkedBefore)
                list.firstParked = i + 1;
            item->gameObject()->SetActive(true);
            item->inPool = false;
            HandOut(item->gameObject()).listIndex = i;
            return item;
        }
        parkedBefore = parkedBefore || parked;
        if (!parkedBefore)
            list.firstParked = i + 1;
    }
    engine::GameObject* object = Build(path, name);
    PooledShot* item = object->GetComponent<PooledShot>();
    if (!item || !isKind(item))
        throw engine::ContentError(
            fmt::format("pool: the template \"Prefabs/{}{}\" has no {}", path, name, kind));
    list.entries.emplace_back(item);
    if (!parkedBefore)
        list.firstParked = list.entries.size();
    object->transform()->SetParent(container);
    item->inPool = false;
    HandOut(object).listIndex = list.entries.size() - 1;
    return item;
}

void Pooling::ReturnListed(Listed& list, PooledShot* item, float delayTime) {
    if (!item)
        return;
    Park(item->gameObject(), delayTime, [this, &list, parked = engine::Ref<PooledShot>(item)] {
        if (!parked)
            return;
        parked->gameObject()->SetActive(false);
        parked->transform()->setLocalPosition({});
        parked->inPool = true;
        auto record = handOuts_.find(KeyOf(parked->gameObject()));
        if (record != handOuts_.end() && record->second.listIndex < list.entries.size() &&
            list.entries[record->second.listIndex] == parked)
            list.firstParked = std::min(list.firstParked, record->second.listIndex);
    });
}

void Pooling::ReturnBullet(PooledShot* bullet, float delayTime) {
    ReturnListed(bullets, bullet, delayTime);
}

void Pooling::ReturnFlare(PooledShot* flare, float delayTime) {
    ReturnListed(flares, flare, delayTime);
}

engine::Transform* Pooling::SpawnExplode(std::vector<engine::Ref<engine::Transform>>& list,
                                         engine::Transform* container, std::string_view name,
                                         engine::Vector3 position) {
    for (const engine::Ref<engine::Transform>& entry : list) {
        engine::Transform* explode = entry.get();
        if (explode && !explode->gameObject()->activeSelf() && explode->name() == name) {
            explode->setPosition(position);
            explode->gameObject()->SetActive(true);
            HandOut(explode->gameObject());
            return explode;
        }
    }
    engine::GameObject* object = Build("Effects/", name);
    list.emplace_back(object->transform());
    object->transform()->SetParent(container);
    object->SetActive(true);
    object->transform()->setPosition(position);
    HandOut(object);
    return object->transform();
}

void Pooling::ReturnExplode(engine::Transform* explode, float delayTime) {
    if (!explode)
        return;
    Park(explode->gameObject(), delayTime, [parked = engine::Ref<engine::Transform>(explode)] {
        parked->gameObject()->SetActive(false);
        parked->setLocalPosition({});
    });
}

engine::Transform* Pooling::SpawnBulletExplode(std::string_view name, engine::Vector3 position) {
    return SpawnExplode(bulletExplodes, bulletExplodeContainer, name, position);
}

void Pooling::ReturnBulletExplode(engine::Transform* bulletExplode, float delayTime) {
    ReturnExplode(bulletExplode, delayTime);
}

engine::Transform* Pooling::SpawnFlareExplode(std::string_view name, engine::Vector3 position) {
    return SpawnExplode(flareExplodes, flareExplodeContainer, name, position);
}

void Pooling::ReturnFlareExplode(engine::Transform* flareExplode, float delayTime) {
    ReturnExplode(flareExplode, delayTime);
}
