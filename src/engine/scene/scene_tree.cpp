/*
 * Takes components through creation, enable, first-frame, per-frame, disable and destruction
 * steps. Objects are built or copied dormant; activating them spreads a flag down the tree, and
 * Awaken then creates and refreshes the components found. Refresh decides whether a component is
 * live and queues newcomers for RunStarts, which passes them on to the two per-frame rounds.
 * Destruction requests pile up until RunDestructions. The queues hold Ref handles that are tested
 * on use, so a component may go away while it is queued.
 */
#include "engine/scene/scene_tree.h"

#include "engine/scene/scene_builder.h"

namespace sh {

// Leads from an original object or component to its twin during one copy, so that references
// within the copied tree can be turned towards the copy.
class Counterparts {
public:
    void Add(const Tracked& original, Tracked& copy) { copies[original.Life().slot] = &copy; }

    Tracked* Of(LifeId original) const {
        const auto found = copies.find(original.slot);
        // The key is the slot alone, so the original must also be alive to match. Null means dead
        // or outside the copied tree.
        return original.IsAlive() && found != copies.end() ? found->second : nullptr;
    }

private:
    std::unordered_map<std::uint32_t, Tracked*> copies;
};

Tracked* detail::CounterpartOf(LifeId original, const Counterparts& counterparts) {
    return counterparts.Of(original);
}

namespace {

// A std::exception from a step is reported and swallowed here, so one failing component does not
// keep the others from their steps.
template <class Action>
void TakeStep(Component& component, const char* step, Action action) {
    try {
        action();
    } catch (const std::exception& error) {
        ReportFault(fmt::format("{} step of {} on {}", step, TypeName(typeid(component)), component.Owner().Path()),
                    error.what());
    }
}

}  // namespace

SceneTree::SceneTree(const StepOrderTable& stepOrder)
    : stepOrder(stepOrder),
      templateShelf(NewShelf()),
      root(NewShelf()),
      updates{&Component::OnUpdate, &Component::updates, &Component::listedForUpdate},
      lateUpdates{&Component::OnLateUpdate, &Component::lateUpdates, &Component::listedForLateUpdate} {
    // Activity is derived from the parent, and the root has none, so its flag is set by hand. The
    // template shelf does not get it, which keeps templates dormant.
    root->active = true;
}

std::unique_ptr<Object> SceneTree::NewShelf() {
    return std::unique_ptr<Object>(new Object());
}

Object& SceneTree::NewObject(std::string name, Object& parent) {
    Object& object = *parent.children.emplace_back(NewShelf());
    object.name = std::move(name);
    object.parent = &parent;
    object.serial = nextSerial++;
    return object;
}

void SceneTree::Enrol(Component& component) {
    // The name lookup happens once per type; a type that the table does not list keeps the default
    // StepOrder. The serial given below settles ties between equal priorities.
    const auto [entry, isNew] = orderByType.try_emplace(typeid(component));
    if (isNew) {
        const auto listed = stepOrder.find(TypeName(typeid(component)));
        if (listed != stepOrder.end()) entry->second = listed->second;
    }
    component.order = entry->second;
    component.serial = nextSerial++;
}

Object& SceneTree::Copy(const Object& original, Object& parent) {
    // Copied aside first, because the parent may lie inside the original.
    const auto shelf = NewShelf();
    Counterparts counterparts;
    Object& copy = CopyTree(original, *shelf, counterparts);
    ComponentList components;
    Gather(copy, components);
    // Waits until the whole tree is copied, since a field may refer to an object copied after its
    // own.
    for (Component* component : components) Fields::Of(*component).Remap(counterparts);
    copy.parent = &parent;
    parent.children.push_back(std::move(shelf->children.front()));
    return copy;
}

Object& SceneTree::CopyTree(const Object& original, Object& parent, Counterparts& counterparts) {
    Object& copy = NewObject(original.name, parent);
    copy.tag = original.tag;
    copy.layer = original.layer;
    copy.local = original.local;
    copy.activeSelf = original.activeSelf;
    copy.origin = original.origin;
    counterparts.Add(original, copy);
    for (const auto& component : original.components) {
        copy.Attach(component->factory(), component->factory);
        Component& twin = *copy.components.back();
        twin.enabled = component->enabled;
        twin.origin = component->origin;
        Fields::Of(twin).CopyFrom(Fields::Of(*component));
        counterparts.Add(*component, twin);
    }
    for (const auto& child : original.children) CopyTree(*child, copy, counterparts);
    return copy;
}

Object* SceneTree::Template(const std::string& prefab, const Location& where, Problems& problems) {
    // A prefab is built once per tree, and later requests share the same dormant object.
    if (const auto known = templates.find(prefab); known != templates.end()) return known->second;
    SceneBuilder builder(SceneBuilder::Placing(prefab, where), *templateShelf, problems);
    // Listed before its fields are read, so that they may lead back to it.
    Object* object = templates[prefab] = templateShelf->children.back().get();
    builder.ReadFields();
    return object;
}

void SceneTree::Open(const Node& objects, Problems& problems) {
    const auto shelf = NewShelf();
    SceneBuilder(objects, *shelf, problems).ReadFields();
    // Everything so far sits on the local shelf, so returning here frees it and leaves the scene
    // untouched.
    if (!problems.Empty()) return;

    ComponentList components;
    for (auto& object : shelf->children) {
        object->parent = root.get();
        if (object->activeSelf) SpreadActivity(*object, true, components);
        root->children.push_back(std::move(object));
    }
    // All objects are in the tree with their activity set before the first creation step runs, so
    // a step can find any of them.
    Awaken(std::move(components));
}

void SceneTree::Close(bool alsoKeptObjects) {
    if (alsoKeptObjects) kept.clear();
    std::erase(kept, nullptr);
    closing = true;
    // Last steps may add new top objects, so the root is searched again until only kept ones
    // remain.
    for (;;) {
        std::vector<Ref<Object>> leaving = root->Children();
        std::erase_if(leaving, [&](Ref<Object> object) { return std::ranges::count(kept, object) > 0; });
        if (leaving.empty()) break;
        RetireAndFree(leaving);
    }
    closing = false;
}

void SceneTree::SpreadActivity(Object& object, bool active, ComponentList& affected) {
    object.active = active;
    for (const auto& component : object.components) affected.push_back(component.get());
    for (const auto& child : object.children) {
        // A child whose own switch is off is passed over with all below it.
        if (child->activeSelf) SpreadActivity(*child, active, affected);
    }
}

void SceneTree::Gather(const Object& object, ComponentList& components) {
    for (const auto& component : object.components) components.push_back(component.get());
    for (const auto& child : object.children) Gather(*child, components);
}

// Equal priorities keep their tree order: 5, 0, 0 becomes the first 0, the second 0, then 5.
void SceneTree::Sort(ComponentList& components, int StepOrder::* priority) {
    const auto priorityOf = [priority](const Component* component) { return component->order.*priority; };
    if (!std::ranges::is_sorted(components, {}, priorityOf)) std::ranges::stable_sort(components, {}, priorityOf);
}

void SceneTree::RefreshActivity(Object& object) {
    const bool active = object.activeSelf && object.parent && object.parent->active;
    // Switching on a child below an inactive parent ends here, as false equals false.
    // SpreadActivity reaches it once the parent becomes active.
    if (active == object.active) return;
    ComponentList affected;
    SpreadActivity(object, active, affected);
    if (active) return Awaken(std::move(affected));
    for (Component* component : affected) component->StopAllRoutines();
    for (Component* component : affected) Refresh(*component);
}

void SceneTree::Awaken(ComponentList components) {
    Sort(components, &StepOrder::create);
    // Each component gets its turn at creation before any is refreshed, so an enable step can rely
    // on the creation steps of the others in the list.
    for (Component* component : components) Create(*component);
    for (Component* component : components) Refresh(*component);
}

void SceneTree::Create(Component& component) {
    if (component.created || component.destroyed || !component.owner->active) return;
    // Set before the step, so that a step leading back here, or one that throws, does not run
    // creation twice.
    component.created = true;
    TakeStep(component, "creation", [&] { component.OnCreate(); });
}

void SceneTree::Refresh(Component& component) {
    // Creation needs only an active object, so a disabled component is created too, but not
    // enabled.
    Create(component);
    const bool live = component.enabled && component.owner->active && !component.destroyed;
    if (live == component.live) return;
    // Stored before any step runs, so a step that switches the component again compares against
    // the new state.
    component.live = live;
    if (!live) return TakeStep(component, "disable", [&] { component.OnDisable(); });

    if (component.started) {
        updates.Join(component);
        lateUpdates.Join(component);
    } else {
        // Switching off and on before the first frame queues the component twice; RunStarts drops
        // the second entry because started is set by then.
        starts.push({component.order.start, component.serial, component});
    }
    TakeStep(component, "enable", [&] { component.OnEnable(); });
}

void SceneTree::RunStarts() {
    while (!starts.empty()) {
        Component* component = starts.top().component.Get();
        // Popped before the step, which may push more. Those are taken in this same call, as the
        // loop runs until the queue is empty.
        starts.pop();
        if (!component || !component->live || component->started) continue;
        component->started = true;
        updates.Join(*component);
        lateUpdates.Join(*component);
        TakeStep(*component, "first-frame", [&] { component->OnStart(); });
    }
}

void SceneTree::Round::Join(Component& component) {
    // The exchange sets the flag and tells whether it was set already, so a component holds at
    // most one place in a round.
    if (!(component.*wanted) || std::exchange(component.*listed, true)) return;
    // Kept apart from turns, which Run may be walking through; a newcomer takes its first step in
    // the next Run.
    joining.push_back({component.order.update, component.serial, component});
}

void SceneTree::Round::Run() {
    if (!joining.empty()) {
        std::sort(joining.begin(), joining.end());
        const auto firstNew = turns.insert(turns.end(), joining.begin(), joining.end());
        // Both stretches are sorted by priority, then serial. Turns (0,3), (5,1) with newcomer
        // (0,7) become (0,3), (0,7), (5,1).
        std::inplace_merge(turns.begin(), firstNew, turns.end());
        joining.clear();
    }
    bool anyGone = false;
    for (Turn& turn : turns) {
        Component* component = turn.component.Get();
        if (component && component->live && component->*wanted) {
            TakeStep(*component, "per-frame", [&] { (component->*step)(); });
            continue;
        }
        // Clearing the flag lets Join accept the component again later. The emptied turn is erased
        // after the loop, so the walk is not disturbed.
        if (component) component->*listed = false;
        turn.component = nullptr;
        anyGone = true;
    }
    if (anyGone) std::erase_if(turns, [](const Turn& turn) { return !turn.component; });
}

void SceneTree::RunUpdates() {
    updates.Run();
}

void SceneTree::RunLateUpdates() {
    lateUpdates.Run();
}

void SceneTree::Retire(const ComponentList& components) {
    // All are marked first, so Refresh can only switch them off and Create refuses them. Every
    // disable step then comes before the first destruction step, which only created components
    // receive.
    for (Component* component : components) component->destroyed = true;
    for (Component* component : components) Refresh(*component);
    for (Component* component : components) {
        if (component->created) TakeStep(*component, "destruction", [&] { component->OnDestroy(); });
    }
    for (Component* component : components) component->StopAllRoutines();
}

void SceneTree::RetireAndFree(const std::vector<Ref<Object>>& objects) {
    // A last step may add to what is going, so look again until nothing new turns up.
    for (;;) {
        ComponentList components;
        for (const Ref<Object>& object : objects) Gather(*object, components);
        // Components retired in an earlier pass are dropped, so each pass deals with newcomers
        // alone.
        std::erase_if(components, [](const Component* component) { return component->destroyed; });
        if (components.empty()) break;
        Sort(components, &StepOrder::notice);
        Retire(components);
    }
    for (const Ref<Object>& object : objects) {
        if (object) object->Detach();
    }
}

void SceneTree::RunDestructions() {
    const double now = Time::Now();
    for (std::size_t i = 0; i < doomedObjects.size(); ++i) {  // NOLINT(modernize-loop-convert): the list grows
        // Copied, because a destruction step may call DestroyAt and move the list's storage. An
        // entry added that way is handled in this same pass if its time has come.
        const Doomed doomed = doomedObjects[i];
        if (doomed.object && doomed.time <= now) RetireAndFree({doomed.object});
    }
    std::erase_if(doomedObjects, [](const Doomed& doomed) { return !doomed.object; });

    // The list is taken whole, so a removal asked for during these steps waits for the next call.
    for (const Ref<Component>& component : std::exchange(doomedComponents, {})) {
        if (!component) continue;
        Retire({component.Get()});
        auto& siblings = component->owner->components;
        const auto place = std::ranges::find(siblings, component.Get(), &std::unique_ptr<Component>::get);
        // Held until the end of the loop body, so the component is freed only after its place
        // among the siblings is gone.
        const std::unique_ptr<Component> leaving = std::move(*place);
        siblings.erase(place);
    }
}

void SceneTree::Notify(const char* step, const std::function<void(Component&)>& notice) {
    ComponentList components;
    Gather(*root, components);
    Sort(components, &StepOrder::notice);
    for (Component* component : components) {
        // Tested at each turn, so a notice that deactivates an object silences its remaining
        // components. The enabled switch is not asked, so disabled components hear notices too.
        if (component->created && component->owner->active) TakeStep(*component, step, [&] { notice(*component); });
    }
}

void SceneTree::NotifyPause(bool paused) {
    Notify("pause", [paused](Component& component) { component.OnPause(paused); });
}

void SceneTree::NotifyFocus(bool focused) {
    Notify("focus", [focused](Component& component) { component.OnFocus(focused); });
}

void SceneTree::NotifyQuit() {
    Notify("quit", [](Component& component) { component.OnQuit(); });
}

}  // namespace sh
