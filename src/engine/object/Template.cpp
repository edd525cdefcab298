/*
 * Makes object trees, either by running a registered builder or by copying a live object.
 * Instantiate opens a build in the World, creates and places the tree, and only then ends the
 * build, since ending the outermost build wakes the objects. Making ahead runs an ordinary
 * Instantiate while the World records what it creates; WakeAhead later places that recorded tree
 * and wakes it.
 */
#include "engine/object/Template.h"

#include "engine/io/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/World.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, Template, std::less<>>& Registry() {
    static std::map<std::string, Template, std::less<>> registry;
    return registry;
}

// The template's root object, before its builder has run.
GameObject* CreateRoot(const Template& source, Transform* parent) {
    GameObject* go =
        GameObject::Create(source.name, parent, source.rootTransform ? source.rootTransform() : nullptr);
    go->setSourceTemplate(&source);
    return go;
}

// Leaves the build open: the caller must place the root and then call EndBuild.
GameObject* Build(const Template& source, Transform* parent) {
    World::Get().BeginBuild();
    GameObject* go = CreateRoot(source, parent);
    source.build(*go);
    go->setName(go->name() + "(Clone)");
    return go;
}
} // namespace

void Templates::Register(std::string path, std::function<void(GameObject& root)> build,
                         Template::TransformMaker rootTransform) {
    // "Prefabs/Bullets/Bullet" gives "Bullet". With no slash, npos + 1 wraps to 0 and the whole
    // path is the name.
    std::string name = path.substr(path.find_last_of('/') + 1);
    Template t{path, name, std::move(build), std::move(rootTransform)};
    // A path registered again is overwritten in place, so pointers already given out by Load see
    // the new builder.
    Registry()[std::move(path)] = std::move(t);
}

void Templates::Unregister(std::string_view path) {
    if (auto it = Registry().find(path); it != Registry().end())
        Registry().erase(it);
}

const Template* Templates::Load(std::string_view path) {
    auto it = Registry().find(path);
    return it == Registry().end() ? nullptr : &it->second;
}

GameObject* Instantiate(const Template& source, Vector3 position, float rotationZ, Transform* parent) {
    GameObject* go = Build(source, parent);
    go->transform()->setPosition(position);
    go->transform()->setRotationZ(rotationZ);
    World::Get().EndBuild();
    return go;
}

GameObject* Instantiate(const Template& source, Transform* parent, bool worldPositionStays) {
    GameObject* go = Build(source, parent);
    if (worldPositionStays && parent) {
        // The position the builder left is read as a world position: (1, 2) under an unturned,
        // unscaled parent at (10, 0) becomes local (-9, 2).
        Vector3 local = go->transform()->localPosition();
        go->transform()->setPosition(local);
    }
    World::Get().EndBuild();
    return go;
}

GameObject* InstantiateAhead(const Template& source, Transform* parent, MadeAhead& made) {
    World& world = World::Get();
    world.BeginAhead(made);
    GameObject* go = nullptr;
    try {
        go = Instantiate(source, parent);
    } catch (...) {
        world.EndAhead(); // a content error in the template: the world makes nothing ahead any more
        throw;
    }
    // False when replaying the recorded components' draws does not end in the same random state,
    // or when the root's tree does not hold exactly the objects recorded.
    if (world.EndAhead())
        return go;
    Log::Warning("{}: its making draws at random or builds outside itself, so it is not made ahead",
                 source.path);
    for (ObjectId id : made.objects)
        if (auto* object = static_cast<GameObject*>(Object::Resolve(id)))
            Destroy(object);
    return nullptr;
}

GameObject* WakeAhead(const MadeAhead& made, Vector3 position, float rotationZ) {
    World& world = World::Get();
    // Ids are recorded in order of creation, so the first one is the root.
    auto* go = static_cast<GameObject*>(Object::Resolve(made.objects.front()));
    // While a build is open, SetParent leaves the active state alone, so nothing wakes before it
    // is placed.
    world.BeginBuild();
    go->transform()->SetParent(nullptr);
    go->transform()->setPosition(position);
    go->transform()->setRotationZ(rotationZ);
    world.TakeMakingPlaces(made);
    // Nothing was created inside this build, so its own list is empty and the recorded ids are
    // passed instead.
    world.EndBuild(made.objects);
    return go;
}

GameObject* CloneObject(const GameObject& original, Transform* parent) {
    GameObject* copy = GameObject::Create(original.name(), parent, original.transform()->CloneTransform());
    copy->tag_ = original.tag_;
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    copy->template_ = original.template_;
    // Slot 0 holds the transform, which CloneTransform has already copied.
    for (size_t i = 1; i < original.components_.size(); ++i) {
        auto& slot = original.components_[i];
        if (!slot.clone) {
            Log::Warning("{}: a component without a copy constructor was left out of the copy",
                         original.name());
            continue;
        }
        copy->Attach(slot.clone(*slot.component), slot.clone);
    }
    // Children keep their plain names; the caller adds "(Clone)" to the top object only.
    for (Transform* child : original.transform()->children())
        CloneObject(*child->gameObject(), copy->transform());
    return copy;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    World::Get().BeginBuild();
    GameObject* copy;
    if (const Template* source = original.sourceTemplate()) {
        copy = CreateRoot(*source, parent);
        // Component fields come from the builder, so changes made to the original's components
        // while it lived are not carried over.
        source->build(*copy);
        copy->transform()->setLocalPosition(original.transform()->localPosition());
        copy->transform()->setLocalRotationZ(original.transform()->localRotationZ());
        copy->transform()->setLocalScale(original.transform()->localScale());
        copy->SetActive(original.activeSelf());
    } else {
        copy = CloneObject(original, parent);
    }
    copy->setName(original.name() + "(Clone)");
    // The local position copied above was relative to the original's parent. An original at local
    // (1, 0) under a plain parent at (10, 0) puts its root copy at (11, 0).
    if (!parent)
        copy->transform()->setPosition(original.transform()->position());
    World::Get().EndBuild();
    return copy;
}

} // namespace engine
