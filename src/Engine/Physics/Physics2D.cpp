#include "Engine/Physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "Engine/Core/Log.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Physics/ShapeSet.h"
#include "Engine/Scene/GameObject.h"

namespace Engine {
namespace {

// Two colliders in contact, keyed by their serials (lo < hi) so the table sorts the same every run.
struct Pair {
    uint64_t lo, hi;
    Collider2D* a;   // serial lo
    Collider2D* b;   // serial hi
    bool announced;  // Enter went out, so an Exit is owed
};

bool Less(const Pair& x, const Pair& y) {
    return x.lo < y.lo || (x.lo == y.lo && x.hi < y.hi);
}

enum class EventType : uint8_t { Enter, Stay, Exit };
struct Event {
    EventType type;
    Pair pair;
};

// A collider taking part in the current pass, with its pieces in State::shapes.
struct Entry {
    Collider2D* collider;
    Rigidbody2D* body;
    uint32_t begin, end;
    b2AABB box;
    bool trigger;
    bool moving;  // on a simulated body that is not static
};

struct State {
    std::vector<Collider2D*> colliders;
    std::vector<Pair> pairs;  // sorted by Less
    bool stepping = false;
    // Working storage kept between passes, so a step allocates nothing once warm.
    ShapeSet shapes;
    std::vector<Entry> entries;
    std::vector<uint32_t> order;
    std::vector<Pair> found;
    std::vector<Event> events;
    ShapeSet queryShapes;
};

// Never destroyed: colliders held by static caches may be freed after every other static is gone.
State& S() {
    static State* state = new State();
    return *state;
}

using TriggerCall = void (Behaviour::*)(Collider2D*);

void CallOn(GameObject* o, TriggerCall call, Collider2D* other) {
    // Index loop: a callback may add components.
    for (size_t i = 0; i < o->components().size(); ++i)
        if (auto* b = dynamic_cast<Behaviour*>(o->components()[i].get())) (b->*call)(other);
}

// The collider's object hears it, and so does its body's object when that is an ancestor, so a script
// beside the Rigidbody2D hears the colliders below it.
void Notify(Collider2D* self, TriggerCall call, Collider2D* other) {
    GameObject* own = self->gameObject();
    CallOn(own, call, other);
    Rigidbody2D* body = self->attachedRigidbody();
    if (body && body->gameObject() != own) CallOn(body->gameObject(), call, other);
}

Pair* FindPair(std::vector<Pair>& pairs, const Pair& key) {
    auto it = std::lower_bound(pairs.begin(), pairs.end(), key, Less);
    return it != pairs.end() && it->lo == key.lo && it->hi == key.hi ? &*it : nullptr;
}

Pair MakePair(Collider2D* x, Collider2D* y) {
    if (x->serial() > y->serial()) std::swap(x, y);
    return {x->serial(), y->serial(), x, y, false};
}

// A simulated body's colliders take part; an unsimulated one takes them out of everything.
bool TakesPart(Collider2D* c, Rigidbody2D*& body) {
    if (!c->isActiveAndEnabled()) return false;
    body = c->attachedRigidbody();
    return !body || body->simulated;
}

void Collect(State& s) {
    s.shapes.Clear();
    s.entries.clear();
    for (Collider2D* c : s.colliders) {
        Rigidbody2D* body = nullptr;
        if (!TakesPart(c, body)) continue;
        auto begin = static_cast<uint32_t>(s.shapes.size());
        c->AddShapes(s.shapes);
        Entry e{c,
                body,
                begin,
                static_cast<uint32_t>(s.shapes.size()),
                {},
                c->isTrigger,
                body && body->bodyType != RigidbodyType2D::Static};
        if (s.shapes.BoxOf(e.begin, e.end, e.box)) s.entries.push_back(e);
    }
}

bool Reports(const Entry& a, const Entry& b) {
    if (!a.trigger && !b.trigger) return false;  // no solver: solid against solid does nothing
    if (!a.moving && !b.moving) return false;
    return !(a.body && a.body == b.body);
}

bool Touch(const ShapeSet& shapes, const Entry& a, const Entry& b) {
    for (uint32_t i = a.begin; i < a.end; ++i) {
        if (!b2TestOverlap(shapes.piece(i).box, b.box)) continue;
        for (uint32_t j = b.begin; j < b.end; ++j)
            if (ShapeSet::Overlap(shapes, i, shapes, j)) return true;
    }
    return false;
}

// Sort and sweep along x over the colliders' boxes, then the exact test on the pieces.
void FindOverlaps(State& s) {
    s.order.resize(s.entries.size());
    std::iota(s.order.begin(), s.order.end(), 0u);
    std::sort(s.order.begin(), s.order.end(), [&](uint32_t x, uint32_t y) {
        return s.entries[x].box.lowerBound.x < s.entries[y].box.lowerBound.x;
    });
    s.found.clear();
    for (size_t oi = 0; oi < s.order.size(); ++oi) {
        const Entry& a = s.entries[s.order[oi]];
        for (size_t oj = oi + 1; oj < s.order.size(); ++oj) {
            const Entry& b = s.entries[s.order[oj]];
            if (b.box.lowerBound.x > a.box.upperBound.x) break;
            if (b.box.lowerBound.y > a.box.upperBound.y || a.box.lowerBound.y > b.box.upperBound.y) continue;
            if (Reports(a, b) && Touch(s.shapes, a, b)) s.found.push_back(MakePair(a.collider, b.collider));
        }
    }
    std::sort(s.found.begin(), s.found.end(), Less);
}

// Old table against this pass: what ended, what began, what goes on. The new table replaces the old.
void Diff(State& s) {
    s.events.clear();
    const std::vector<Pair>& old = s.pairs;
    size_t i = 0, j = 0;
    while (i < old.size() || j < s.found.size()) {
        if (j == s.found.size() || (i < old.size() && Less(old[i], s.found[j]))) {
            if (old[i].announced) s.events.push_back({EventType::Exit, old[i]});
            ++i;
        } else if (i == old.size() || Less(s.found[j], old[i])) {
            s.events.push_back({EventType::Enter, s.found[j]});
            ++j;
        } else {
            s.found[j].announced = old[i].announced;
            s.events.push_back({old[i].announced ? EventType::Stay : EventType::Enter, s.found[j]});
            ++i;
            ++j;
        }
    }
    s.pairs.swap(s.found);
}

// Callbacks may disable colliders or switch objects off; each event checks that its
// pair is still on record before it goes out.
void Deliver(State& s) {
    for (size_t k = 0; k < s.events.size(); ++k) {
        const Event e = s.events[k];
        if (e.type == EventType::Exit) {
            Notify(e.pair.a, &Behaviour::OnTriggerExit2D, e.pair.b);
            Notify(e.pair.b, &Behaviour::OnTriggerExit2D, e.pair.a);
            continue;
        }
        Pair* p = FindPair(s.pairs, e.pair);
        if (!p) continue;  // ended by an earlier callback
        if (e.type == EventType::Enter) p->announced = true;
        TriggerCall call =
            e.type == EventType::Enter ? &Behaviour::OnTriggerEnter2D : &Behaviour::OnTriggerStay2D;
        Notify(e.pair.a, call, e.pair.b);
        if (!FindPair(s.pairs, e.pair)) continue;  // the first side ended it; its Exit reached both
        Notify(e.pair.b, call, e.pair.a);
    }
}

template <class F>
void ForEachQueryable(F&& f) {
    State& s = S();
    for (Collider2D* c : s.colliders) {
        Rigidbody2D* body = nullptr;
        if (!TakesPart(c, body)) continue;
        s.queryShapes.Clear();
        c->AddShapes(s.queryShapes);
        f(c, s.queryShapes);
    }
}

bool ContainsPoint(const ShapeSet& shapes, b2Vec2 p) {
    for (size_t i = 0; i < shapes.size(); ++i)
        if (shapes.Contains(i, p)) return true;
    return false;
}

bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

}  // namespace

void Physics2D::Step() {
    State& s = S();
    if (s.stepping) {
        Debug::LogWarning("Physics2D::Step called from a contact callback: ignored");
        return;
    }
    // Cleared however the pass ends, so a throwing callback does not stop every later step.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{s.stepping};
    s.stepping = true;
    Collect(s);
    FindOverlaps(s);
    Diff(s);
    Deliver(s);
}

void Physics2D::Register(Collider2D* collider) {
    State& s = S();
    if (std::find(s.colliders.begin(), s.colliders.end(), collider) == s.colliders.end())
        s.colliders.push_back(collider);
}

void Physics2D::Unregister(Collider2D* collider) {
    State& s = S();
    std::erase(s.colliders, collider);
    std::vector<Pair> owed;
    std::erase_if(s.pairs, [&](const Pair& p) {
        if (p.a != collider && p.b != collider) return false;
        if (p.announced) owed.push_back(p);
        return true;
    });
    // The table is already settled, so callbacks that disable more colliders see a consistent state.
    // Sides go in pair order, as in a step.
    for (const Pair& p : owed) {
        Notify(p.a, &Behaviour::OnTriggerExit2D, p.b);
        Notify(p.b, &Behaviour::OnTriggerExit2D, p.a);
    }
}

void Physics2D::Forget(Collider2D* collider) {
    State& s = S();
    std::erase(s.colliders, collider);
    std::erase_if(s.pairs, [&](const Pair& p) { return p.a == collider || p.b == collider; });
}

const std::vector<Collider2D*>& Physics2D::colliders() {
    return S().colliders;
}
size_t Physics2D::contactCount() {
    return S().pairs.size();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point) {
    std::vector<std::pair<float, Collider2D*>> hits;
    if (!Finite(point)) {
        Debug::LogWarning("Physics2D::OverlapPointAll: the point is not finite");
        return {};
    }
    ForEachQueryable([&](Collider2D* c, const ShapeSet& shapes) {
        if (ContainsPoint(shapes, ShapeSet::ToB2(point))) hits.emplace_back(c->transform()->position().z, c);
    });
    std::stable_sort(hits.begin(), hits.end(), [](auto& x, auto& y) { return x.first < y.first; });
    std::vector<Collider2D*> out;
    out.reserve(hits.size());
    for (auto& h : hits)
        out.push_back(h.second);
    return out;
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    if (!Finite(point)) {
        Debug::LogWarning("Physics2D::OverlapPoint: the point is not finite");
        return nullptr;
    }
    Collider2D* best = nullptr;
    float bestZ = 0;
    ForEachQueryable([&](Collider2D* c, const ShapeSet& shapes) {
        if (!ContainsPoint(shapes, ShapeSet::ToB2(point))) return;
        float z = c->transform()->position().z;
        if (!best || z < bestZ) {
            best = c;
            bestZ = z;
        }
    });
    return best;
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance) {
    if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) {
        Debug::LogWarning("Physics2D::Raycast: origin, direction or distance is not a number");
        return {};
    }
    if (distance < 0) return {};
    float length = direction.magnitude();
    if (length < 1e-6f) {
        Collider2D* c = OverlapPoint(origin);
        if (!c) return {};
        return {c, c->transform(), origin, {}, 0};
    }
    b2Vec2 o = ShapeSet::ToB2(origin), d(direction.x / length, direction.y / length);
    RaycastHit2D best;
    float bestZ = 0;
    ForEachQueryable([&](Collider2D* c, const ShapeSet& shapes) {
        float hitDistance = std::numeric_limits<float>::infinity();
        b2Vec2 normal(-d.x, -d.y);  // a ray starting inside faces straight back
        if (!ContainsPoint(shapes, o)) {
            for (size_t i = 0; i < shapes.size(); ++i) {
                float di;
                b2Vec2 ni;
                if (shapes.RayCast(i, o, d, distance, di, ni) && di < hitDistance) {
                    hitDistance = di;
                    normal = ni;
                }
            }
            if (!std::isfinite(hitDistance)) return;
        } else {
            hitDistance = 0;
        }
        if (best && hitDistance > best.distance) return;
        float z = c->transform()->position().z;
        if (best && hitDistance == best.distance && z >= bestZ) return;
        best = {c,
                c->transform(),
                {o.x + d.x * hitDistance, o.y + d.y * hitDistance},
                {normal.x, normal.y},
                hitDistance};
        bestZ = z;
    });
    return best;
}

}  // namespace Engine
