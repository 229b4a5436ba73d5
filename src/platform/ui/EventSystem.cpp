#include "ui/EventSystem.h"

#include "scene/Scene.h"
#include "scene/SceneObject.h"
#include "ui/Graphic.h"
#include "ui/PointerHandlers.h"
#include "ui/UiSystem.h"
#include "ui/UiTree.h"

namespace {
template <class Handler>
bool HasHandler(const SceneObject& o) {
    for (const auto& c : o.Components())
        if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

// The object itself or its nearest parent with a handler of that kind.
template <class Handler>
SceneObject* FindHandler(SceneObject* o) {
    for (; o; o = o->Parent())
        if (HasHandler<Handler>(*o)) return o;
    return nullptr;
}

// Tells every enabled handler of that kind on the object; false when there was none.
template <class Handler, class Call>
bool Execute(SceneObject* o, const Call& call) {
    if (!o || !o->activeInHierarchy()) return false;
    std::vector<Handler*> handlers;
    for (const auto& c : o->Components())
        if (auto* h = dynamic_cast<Handler*>(c.get()); h && c->isActiveAndEnabled()) handlers.push_back(h);
    for (Handler* h : handlers)
        call(*h);
    return !handlers.empty();
}

// An element that can no longer take a pointer's events.
template <class... Handlers>
bool SwitchedOff(const SceneObject& o) {
    return !o.activeInHierarchy() || !(HasHandler<Handlers>(o) || ...);
}

// Tells every handler of that kind on the object, a disabled one too: a release it was owed.
template <class Handler, class Call>
void Owe(SceneObject& o, const Call& call) {
    std::vector<Ref<Component>> handlers;
    for (const auto& c : o.Components())
        if (dynamic_cast<Handler*>(c.get())) handlers.emplace_back(c.get());
    for (const Ref<Component>& h : handlers)
        if (h) call(*dynamic_cast<Handler*>(h.get()));
}
}  // namespace

EventSystem& EventSystem::Of(Scene& scene) {
    return scene.GetSystem<UiSystem>().Events();
}

std::vector<Graphic*> EventSystem::RaycastAll(const Vec2& p) const {
    std::vector<Graphic*> hits;
    const auto items = tree->Graphics();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->graphic->raycastTarget && it->graphic->Raycast(p)) hits.push_back(it->graphic);
    return hits;
}

SceneObject* EventSystem::RaycastTop(const Vec2& p) const {
    const auto items = tree->Graphics();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->graphic->raycastTarget && it->graphic->Raycast(p)) return &it->graphic->sceneObject();
    return nullptr;
}

const PointerEventData* EventSystem::Pointer(int id) const {
    auto it = pointers.find(id);
    return it == pointers.end() ? nullptr : &it->second;
}

void EventSystem::Process(const std::vector<PointerEvent>& events) {
    ReleaseSwitchedOff();
    for (const PointerEvent& e : events)
        Process(e);
}

void EventSystem::ReleaseSwitchedOff() {
    std::vector<int> ids;
    for (const auto& [id, d] : pointers)
        ids.push_back(id);
    for (int id : ids)
        ReleaseSwitchedOff(id);
}

void EventSystem::ReleaseSwitchedOff(int id) {
    auto it = pointers.find(id);
    if (it == pointers.end()) return;
    PointerEventData& d = it->second;
    const bool pressLost = d.pointerPress && SwitchedOff<IPointerDownHandler, IPointerClickHandler>(*d.pointerPress);
    const bool dragLost = d.pointerDrag && SwitchedOff<IDragHandler>(*d.pointerDrag);
    if (!pressLost && !dragLost) return;
    // The handlers are told what a release would tell them; the pointer lets go before they run,
    // so that nothing they do can reach the element through it again.
    PointerEventData told = d;
    const Ref<SceneObject> pressed = d.pointerPress, dragged = d.pointerDrag;
    const bool wasDragging = d.dragging;
    if (pressLost) {
        d.pointerPress = nullptr;
        d.eligibleForClick = false;
    }
    if (dragLost) {
        d.pointerDrag = nullptr;
        d.dragging = false;
    }
    if (pressLost && pressed) Owe<IPointerUpHandler>(*pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(told); });
    if (dragLost && wasDragging && dragged)
        Owe<IEndDragHandler>(*dragged, [&](IEndDragHandler& h) { h.OnEndDrag(told); });
}

void EventSystem::Process(const PointerEvent& e) {
    ReleaseSwitchedOff();
    switch (e.type) {
        case PointerEvent::Type::Down:
            Down(e.pointerId, e.position);
            break;
        case PointerEvent::Type::Move:
            Move(e.pointerId, e.position);
            break;
        case PointerEvent::Type::Up:
            Up(e.pointerId, e.position);
            break;
    }
}

void EventSystem::Down(int id, const Vec2& pos) {
    // A second press without a release (a lost event): finish the first one where it was.
    if (auto it = pointers.find(id); it != pointers.end()) Up(id, it->second.position);
    PointerEventData& d = pointers[id];
    d.pointerId = id;
    d.position = d.pressPosition = pos;
    d.eligibleForClick = true;
    SceneObject* hit = RaycastTop(pos);
    d.pointerCurrentRaycast = d.pointerPressRaycast = {hit, pos};
    SceneObject* pressed = FindHandler<IPointerDownHandler>(hit);
    Execute<IPointerDownHandler>(pressed, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // With no one to tell of the press, whoever would take the click holds it.
    d.pointerPress = pressed ? pressed : FindHandler<IPointerClickHandler>(hit);
    d.pointerDrag = FindHandler<IDragHandler>(hit);
}

void EventSystem::Move(int id, const Vec2& pos) {
    auto it = pointers.find(id);
    if (it == pointers.end()) return;
    PointerEventData& d = it->second;
    if (pos == d.position) return;
    d.delta = pos - d.position;
    d.position = pos;
    d.pointerCurrentRaycast = {RaycastTop(pos), pos};
    SceneObject* drag = d.pointerDrag.get();
    if (!drag) return;
    if (!d.dragging && Vec2::Distance(pos, d.pressPosition) >= dragThreshold) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        // A drag that another element takes ends the press on this one, and with it the click.
        if (d.pointerPress && d.pointerPress.get() != drag) {
            Execute<IPointerUpHandler>(d.pointerPress.get(), [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress = nullptr;
        }
    }
    if (d.dragging && d.pointerDrag)
        Execute<IDragHandler>(d.pointerDrag.get(), [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Up(int id, const Vec2& pos) {
    auto it = pointers.find(id);
    if (it == pointers.end()) return;
    Move(id, pos);
    PointerEventData& d = it->second;
    SceneObject* hit = RaycastTop(pos);
    d.pointerCurrentRaycast = {hit, pos};
    SceneObject* pressed = d.pointerPress.get();
    Execute<IPointerUpHandler>(pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    if (pressed && d.eligibleForClick && pressed == FindHandler<IPointerClickHandler>(hit))
        Execute<IPointerClickHandler>(pressed, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (d.dragging && d.pointerDrag)
        Execute<IEndDragHandler>(d.pointerDrag.get(), [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    d.dragging = false;
    pointers.erase(id);
}
