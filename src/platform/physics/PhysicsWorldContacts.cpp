/*
 * Compares the contact points Bullet holds after a step with the pairs already known, and tells
 * components about contacts that began and triggers that ended. TrackContacts sorts manifolds into
 * known and fresh pairs, turns the changes into events, and delivers them only once its scans are
 * over, since handlers may change the world. The shared state is activePairs, where each pair
 * carries the number of the step that last saw it. DeliverSide runs twice per event, once from
 * each collider's point of view.
 */
#include <algorithm>

#include "physics/Collider.h"
#include "physics/Collision.h"
#include "physics/PhysicsWorldImpl.h"
#include "physics/RigidBody.h"
#include "scene/Scene.h"

namespace {
// Contacts begin once the shapes come this close; they end only when the library drops the
// last contact point, a little farther apart, so that a resting contact never flickers.
constexpr float TouchDistance = 0.005f;

// A pair met this step that was not in contact before.
struct Fresh {
    // The smaller id comes first, so a pair has one key whichever way Bullet lists it.
    PairKey key;
    ColliderEntry* a;
    ColliderEntry* b;
    bool trigger = false;
    bool touching = false;
    // Normals here point toward `a`; the list stays empty for triggers and holds at most eight
    // points.
    std::vector<ContactPoint> contactsOnA;
};

// Holds references, not entries, because a handler may destroy a collider that a later event still
// names.
struct Event {
    bool trigger;
    bool enter;
    Ref<Collider> a, b;
    Vec3 velocityA, velocityB;
    std::vector<ContactPoint> contactsOnA;
};

bool PendingDestroy(const SceneObject& o) {
    // Destroying a parent takes its children along, so the whole chain is checked.
    for (const SceneObject* p = &o; p; p = p->Parent())
        if (p->IsDestroyPending()) return true;
    return false;
}

// The collider's object, then its body's object when that is another one.
std::vector<Ref<Component>> Listeners(Collider& c) {
    // A list of references is taken first, so handlers may add or remove components while it is
    // walked.
    std::vector<Ref<Component>> out;
    SceneObject& own = c.sceneObject();
    for (auto& comp : own.Components())
        out.emplace_back(comp.get());
    RigidBody* rb = c.attachedRigidbody();
    if (rb && &rb->sceneObject() != &own)
        for (auto& comp : rb->sceneObject().Components())
            out.emplace_back(comp.get());
    return out;
}

bool Registered(const Ref<Collider>& c) {
    return c && PhysicsWorldImpl::Holds(*c);
}

Vec3 VelocityOf(const ColliderEntry& e) {
    // The solver has already changed the current velocity, so the one saved before the step is
    // used. Colliders without a dynamic body count as still.
    return e.body && e.body->Dynamic() ? e.body->preStepVelocity : Vec3::zero();
}

void DeliverSide(const Event& ev, bool sideA) {
    const Ref<Collider>& self = sideA ? ev.a : ev.b;
    const Ref<Collider>& other = sideA ? ev.b : ev.a;
    if (!Registered(self) || !Registered(other)) return;
    Collision collision;
    if (!ev.trigger) {
        // If `a` moves at x = 5 and `b` rests, the `a` side hears -5 and the `b` side hears 5.
        collision.relativeVelocity = sideA ? ev.velocityB - ev.velocityA : ev.velocityA - ev.velocityB;
        for (const ContactPoint& cp : ev.contactsOnA) {
            ContactPoint c = cp;
            c.thisCollider = self.get();
            c.otherCollider = other.get();
            if (!sideA) c.normal = -c.normal;
            collision.contacts.push_back(c);
        }
    }
    for (Ref<Component>& listener : Listeners(*self)) {
        // The listener before may have destroyed or unregistered either collider, which ends
        // delivery for this side.
        if (!Registered(self) || !Registered(other)) return;
        Component* c = listener.get();
        if (!c || !c->sceneObject().activeInHierarchy() || PendingDestroy(c->sceneObject())) continue;
        if (ev.trigger && ev.enter) c->OnTriggerEnter(*other);
        if (ev.trigger && !ev.enter) c->OnTriggerExit(*other);
        if (!ev.trigger) {
            collision.collider = other.get();
            collision.rigidbody = other->attachedRigidbody();
            collision.sceneObject = &other->sceneObject();
            c->OnCollisionEnter(collision);
        }
    }
}
}  // namespace

void PhysicsWorldImpl::ForgetPairs(ColliderEntry& e) {
    // Pairs hold bare entry pointers, so they must go before the entry does. No exit event is sent
    // for them.
    std::erase_if(activePairs, [&e](const auto& kv) { return kv.second.a == &e || kv.second.b == &e; });
}

void PhysicsWorldImpl::TrackContacts() {
    const uint32_t step = ++contactStep;
    // Pairs already in contact only need marking; new ones are gathered, every manifold of a pair
    // adding its points, and enter once one of them touches.
    std::vector<Fresh> fresh;
    int count = dispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        // Overlapping bounds alone can leave a manifold with no points.
        if (points == 0) continue;
        const btManifoldPoint& first = m->getContactPoint(0);
        // The first point settles which two colliders the whole manifold belongs to.
        ColliderEntry* e0 = PartOf(m->getBody0(), first.m_index0);
        ColliderEntry* e1 = PartOf(m->getBody1(), first.m_index1);
        if (!e0 || !e1 || e0 == e1) continue;
        // With ids 7 and 3, the collider with id 3 becomes `a`, and normals must be flipped to
        // match.
        bool swap = e1->id < e0->id;
        ColliderEntry* a = swap ? e1 : e0;
        ColliderEntry* b = swap ? e0 : e1;
        PairKey key{a->id, b->id};
        if (auto known = activePairs.find(key); known != activePairs.end()) {
            // Distance is not checked here, so a known pair lasts as long as its manifold has a
            // point.
            known->second.seen = step;
            continue;
        }
        auto f = std::find_if(fresh.begin(), fresh.end(), [&key](const Fresh& x) { return x.key == key; });
        if (f == fresh.end()) {
            bool trigger = e0->collider->isTrigger() || e1->collider->isTrigger();
            f = fresh.insert(fresh.end(), Fresh{key, a, b, trigger, false, {}});
        }
        for (int k = 0; k < points; ++k) {
            const btManifoldPoint& p = m->getContactPoint(k);
            // A gap of 0.004 counts as touching and 0.006 does not; overlapping shapes have a
            // negative distance and pass.
            if (p.getDistance() > TouchDistance) continue;
            f->touching = true;
            // The limit of eight is shared by all manifolds of the pair, while a trigger needs
            // only the touching flag.
            if (f->trigger || f->contactsOnA.size() >= 8) continue;
            ContactPoint cp;
            cp.point = FromBt((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
            // The library's normal points from body 1 toward body 0.
            cp.normal = FromBt(swap ? -p.m_normalWorldOnB : p.m_normalWorldOnB);
            cp.separation = p.getDistance();
            f->contactsOnA.push_back(cp);
        }
    }

    std::vector<Event> events;
    for (Fresh& f : fresh) {
        // A pair that came near without touching is forgotten and judged anew next step.
        if (!f.touching) continue;
        activePairs[f.key] = {f.a, f.b, f.trigger, step};
        events.push_back({f.trigger, true, f.a->collider, f.b->collider, VelocityOf(*f.a), VelocityOf(*f.b),
                          std::move(f.contactsOnA)});
    }
    for (auto it = activePairs.begin(); it != activePairs.end();) {
        // Pairs not marked in this step have ended; solid ones leave silently, and only triggers
        // report an exit.
        if (it->second.seen == step) {
            ++it;
            continue;
        }
        if (it->second.trigger)
            events.push_back({true, false, it->second.a->collider, it->second.b->collider, {}, {}, {}});
        it = activePairs.erase(it);
    }
    // Enter events were queued ahead of exits, and in each event `a` hears before `b`.
    for (const Event& ev : events) {
        DeliverSide(ev, true);
        DeliverSide(ev, false);
    }
    // Builds whatever colliders, bodies, joints and vehicles the handlers left queued.
    Flush();
}
