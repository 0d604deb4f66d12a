/*
 * Runs a Bullet rigid body world for the engine's colliders and keeps it in step with their
 * Transforms. add() turns a collider into an entry that owns its shape and body; remove() takes it
 * out and saves a dynamic body's velocities. step() copies changed Transforms into Bullet,
 * simulates, writes the poses of awake dynamic bodies back, compares the touching pairs with those
 * of the step before and runs the enter callbacks last, when its walks over the entries are done.
 * A change of shape, scale or trigger state goes through rebuild(), a remove followed by an add.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/RigidBody.h"

namespace hf {

namespace {

btVector3 toBt(Vec3 v) {
    return {v.x, v.y, v.z};
}
Vec3 fromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion toBt(Quat q) {
    return {q.x, q.y, q.z, q.w};
}
Quat fromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}

// Contacts closer than this count as touching (Bullet keeps points a little before contact).
constexpr btScalar kTouchDistance = 0.005f;

// Compares exactly, without a tolerance: the stored pose is the one the Transform itself returned,
// so an unmoved object compares equal and even a tiny move counts.
bool samePose(Vec3 a, Vec3 b, Quat qa, Quat qb) {
    return a == b && qa.x == qb.x && qa.y == qb.y && qa.z == qb.z && qa.w == qb.w;
}

}  // namespace

// One collider's solid in the world.
struct PhysicsEntry {
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr;  // null or kinematic: follows its Transform
    // Comes from a counter, with a new value for each add(); 32 bits, so that two ids fit in one
    // 64-bit pair key.
    std::uint32_t id = 0;
    bool dynamic = false;
    bool kinematic = false;  // a solid that has moved (or a kinematic body)
    // The body holds bare pointers to motion and shape, and a compound to its children, so the
    // entry owns them all for as long as the body is in the world.
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> children;
    Vec3 scale{1, 1, 1};
    Vec3 lastPos;  // pose last written to or read from the Transform
    Quat lastRot;
};

namespace {

// Layer matrix and trigger rules at the narrow phase, so a change applies to existing pairs.
class LayerDispatcher : public btCollisionDispatcher {
public:
    // Keeps a pointer to the caller's table, not a copy, so a later ignoreLayerCollision() counts
    // from the next pair tested.
    LayerDispatcher(btCollisionConfiguration* config, const bool (*ignore)[32])
        : btCollisionDispatcher(config), ignore_(ignore) {}
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        auto* ea = static_cast<PhysicsEntry*>(a->getUserPointer());
        auto* eb = static_cast<PhysicsEntry*>(b->getUserPointer());
        if (ea && eb) {
            if (ea->collider->isTrigger() && eb->collider->isTrigger()) return false;
            // The layers index the 32 by 32 table unchecked, so both have to lie in 0 to 31.
            int la = ea->collider->gameObject().layer(), lb = eb->collider->gameObject().layer();
            if (ignore_[la][lb]) return false;
        }
        return btCollisionDispatcher::needsCollision(a, b);
    }

private:
    const bool (*ignore_)[32];
};

// Exact overlap test of one pair (contact points computed afresh).
struct OverlapProbe : btCollisionWorld::ContactResultCallback {
    bool overlapping = false;
    Vec3 point, normal;
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // A negative distance means penetration, so shapes that merely come close do not count.
        // The first such point is kept and later ones are passed over.
        if (cp.getDistance() < 0 && !overlapping) {
            overlapping = true;
            point = fromBt(cp.getPositionWorldOnB());
            normal = fromBt(cp.m_normalWorldOnB);
        }
        return 0;
    }
};

// Bullet's default pools hold 4096 contact manifolds and collision algorithms (about 4 MB); a
// court has a few dozen pairs touching at most. Past the pools Bullet takes from the heap.
btDefaultCollisionConstructionInfo poolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

}  // namespace

struct PhysicsWorld::Impl {
    // The order of these members matters: the dispatcher points at the table and the world at the
    // config, dispatcher, broadphase and solver, so they are built before it and destroyed after
    // it.
    bool ignore[32][32] = {};
    btDefaultCollisionConfiguration config{poolSizes()};
    LayerDispatcher dispatcher{&config, ignore};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<PhysicsEntry>> entries;
    std::uint32_t nextId = 1;
    std::vector<std::uint64_t> touching;  // pairs (low id, high id) touching after the last step
    std::vector<std::uint64_t> scratch;

    struct Event {
        // Refs rather than pointers, since a callback for one event may destroy a collider named
        // in a later one.
        Ref<Collider> a, b;
        bool trigger;
        Vec3 point, normalOnB;
    };
    std::vector<Event> events;

    // Records that a and b touch after this step; queues an enter event when they didn't before.
    void noteContact(PhysicsEntry& a, PhysicsEntry& b, bool trigger, Vec3 point, Vec3 normalOnB) {
        // The lower id goes into the upper half, so both orders of a pair give the same key: ids 7
        // and 3 give 3 << 32 | 7 either way.
        std::uint64_t key = a.id < b.id ? (std::uint64_t(a.id) << 32 | b.id) : (std::uint64_t(b.id) << 32 | a.id);
        // A compound keeps one manifold per child shape: one contact per pair and step.
        if (std::find(scratch.begin(), scratch.end(), key) != scratch.end()) return;
        scratch.push_back(key);
        // While scratch fills, touching still holds the pairs of the step before, so a pair found
        // there is a lasting contact and queues no event.
        if (std::find(touching.begin(), touching.end(), key) != touching.end()) return;
        events.push_back({Ref<Collider>(a.collider), Ref<Collider>(b.collider), trigger, point, normalOnB});
    }
    void buildShape(PhysicsEntry& e);
    // From then on the solid follows its Transform with a velocity, so it pushes what it meets.
    static void makeKinematic(PhysicsEntry& e) {
        // Goes one way: the solid stays kinematic until a rebuild gives it a new body.
        if (e.kinematic) return;
        e.kinematic = true;
        e.body->setCollisionFlags(e.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Bullet passes over sleeping bodies when it derives kinematic velocities and refreshes
        // bounds, so this one is kept awake even while it stands still.
        e.body->forceActivationState(DISABLE_DEACTIVATION);
    }
    void createBody(PhysicsEntry& e);
    btTransform worldPose(const Collider& c) const {
        const Transform& t = c.gameObject().transform();
        return btTransform(toBt(t.rotation()), toBt(t.position()));
    }
};

void PhysicsWorld::Impl::buildShape(PhysicsEntry& e) {
    ColliderShape s = e.collider->shape();
    Vec3 sc = e.collider->gameObject().transform().lossyScale();
    e.scale = sc;
    // Sizes take the absolute scale because an extent cannot be negative, while offsets go through
    // mul with the sign kept: a center at x 0.2 under a scale of -1 lands at -0.2.
    Vec3 as{std::fabs(sc.x), std::fabs(sc.y), std::fabs(sc.z)};
    auto mul = [&](Vec3 v) { return Vec3{v.x * sc.x, v.y * sc.y, v.z * sc.z}; };
    float maxScale = std::max({as.x, as.y, as.z});
    e.children.clear();
    std::unique_ptr<btCollisionShape> core;
    switch (s.kind) {
        case ColliderShape::Kind::Sphere:
            // A sphere cannot stretch, so the largest axis scale wins: radius 0.5 under scale (1,
            // 2, 1) becomes 1. The floor of 1e-4 keeps a zero scale from giving an empty shape.
            core = std::make_unique<btSphereShape>(std::max(1e-4f, s.radius * maxScale));
            break;
        case ColliderShape::Kind::Box: {
            Vec3 h{s.size.x * as.x * 0.5f, s.size.y * as.y * 0.5f, s.size.z * as.z * 0.5f};
            auto box = std::make_unique<btBoxShape>(
                btVector3(std::max(1e-4f, h.x), std::max(1e-4f, h.y), std::max(1e-4f, h.z)));
            // Bullet's default margin of 0.04 can be more than a thin box has room for, so it is
            // capped at half the smallest half extent: an edge of 0.1 has half extent 0.05 and
            // gets 0.025, while a unit cube keeps 0.04.
            box->setMargin(std::min<btScalar>(0.04f, std::min({h.x, h.y, h.z}) * 0.5f));
            core = std::move(box);
            break;
        }
        case ColliderShape::Kind::Capsule: {
            float axisScale = s.direction == 0 ? as.x : (s.direction == 2 ? as.z : as.y);
            float r = std::max(1e-4f, s.radius * maxScale);
            // Bullet wants the length between the cap centers, not the total: height 2 and radius
            // 0.5 give 1. A capsule shorter than its two caps becomes a sphere, as with height 0.8
            // and radius 0.5, where -0.2 is raised to 0.
            float cyl = std::max(0.0f, s.height * axisScale - 2 * r);
            if (s.direction == 0)
                core = std::make_unique<btCapsuleShapeX>(r, cyl);
            else if (s.direction == 2)
                core = std::make_unique<btCapsuleShapeZ>(r, cyl);
            else
                core = std::make_unique<btCapsuleShape>(r, cyl);
            break;
        }
        case ColliderShape::Kind::Segments: {
            auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(s.segments.size()));
            for (const CapsuleSegment& seg : s.segments) {
                // The end points are scaled before the length is taken, so the capsules of a
                // stretched loop still meet end to end.
                Vec3 a = mul(seg.a + s.center), b = mul(seg.b + s.center);
                Vec3 axis = b - a;
                float len = axis.length();
                auto cap = std::make_unique<btCapsuleShape>(std::max(1e-4f, seg.radius), len);
                btTransform local;
                local.setIdentity();
                local.setOrigin(toBt((a + b) * 0.5f));
                // Bullet's capsule lies along y and has to be turned onto the segment. A segment
                // without length has no direction, stays unturned and acts as a sphere.
                if (len > 1e-6f) {
                    btVector3 from(0, 1, 0), to = toBt(axis / len);
                    // Axis and cosine of the shortest turn from y: a segment along x gives the
                    // axis (0, 0, -1) and a dot of 0, a quarter turn. The clamp before acos
                    // catches a dot that rounding has pushed just past 1.
                    btVector3 c = from.cross(to);
                    btScalar d = from.dot(to);
                    // Parallel to y the cross product vanishes and gives no axis: pointing up
                    // needs no turn, pointing down gets a half turn about x.
                    if (c.length2() < 1e-12f)
                        local.setRotation(d > 0 ? btQuaternion::getIdentity()
                                                : btQuaternion(btVector3(1, 0, 0), SIMD_PI));
                    else
                        local.setRotation(btQuaternion(c.normalized(), std::acos(std::clamp<btScalar>(d, -1, 1))));
                }
                compound->addChildShape(local, cap.get());
                // The compound stored a bare pointer; moving the unique_ptr hands over ownership
                // without changing the address.
                e.children.push_back(std::move(cap));
            }
            e.shape = std::move(compound);
            return;
        }
    }
    if (s.center == Vec3{}) {
        e.shape = std::move(core);
        return;
    }
    // An offset shape is wrapped in a compound so that the body's origin, and with it the center
    // of mass, stays at the object's position.
    auto compound = std::make_unique<btCompoundShape>(false, 1);
    btTransform local;
    local.setIdentity();
    local.setOrigin(toBt(mul(s.center)));
    compound->addChildShape(local, core.get());
    e.children.push_back(std::move(core));
    e.shape = std::move(compound);
}

void PhysicsWorld::Impl::createBody(PhysicsEntry& e) {
    btTransform pose = worldPose(*e.collider);
    const Transform& t = e.collider->gameObject().transform();
    // Without this the next step() would take the new solid for one that had been moved, and turn
    // a static one kinematic.
    e.lastPos = t.position();
    e.lastRot = t.rotation();
    RigidBody* rb = e.rigidBody;
    // Bullet treats mass 0 as static, so a dynamic body is given at least 1e-4.
    btScalar mass = e.dynamic ? std::max(1e-4f, rb->mass) : 0;
    btVector3 inertia(0, 0, 0);
    if (e.dynamic) e.shape->calculateLocalInertia(mass, inertia);
    // Bullet asks a kinematic body's motion state for its pose, which is how step() moves the
    // solid. Dynamic bodies have none; their pose is exchanged with the body directly.
    if (!e.dynamic) e.motion = std::make_unique<btDefaultMotionState>(pose);
    btRigidBody::btRigidBodyConstructionInfo info(mass, e.motion.get(), e.shape.get(), inertia);
    info.m_startWorldTransform = pose;
    info.m_friction = e.collider->friction();
    info.m_restitution = e.collider->restitution();
    e.body = std::make_unique<btRigidBody>(info);
    btRigidBody& b = *e.body;
    // Leads from a Bullet object back to its entry. The address holds while the entries vector
    // grows, because the entry itself lives on the heap.
    b.setUserPointer(&e);
    // raycast() reads this same flag to tell triggers from solids.
    if (e.collider->isTrigger()) b.setCollisionFlags(b.getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // A solid without a body stays a static object (asleep, cheap) until its Transform moves.
    if (!e.dynamic && rb && rb->isKinematic) makeKinematic(e);
    if (e.dynamic) {
        // Damping as a per-second rate: v *= (1 - d)^dt with 1 - d = exp(-drag).
        b.setDamping(1 - std::exp(-std::max(0.0f, rb->drag)), 1 - std::exp(-std::max(0.0f, rb->angularDrag)));
        // The RigidBody keeps the velocities while its solid is out of the world, so disabling and
        // enabling a collider does not stop the object.
        b.setLinearVelocity(toBt(rb->velocity_));
        b.setAngularVelocity(toBt(rb->angularVelocity_));
        // At a threshold of zero Bullet's continuous collision stays off; above it, a body that
        // moves farther than that in one step is swept as a sphere of the given radius.
        if (rb->ccdMotionThreshold > 0) {
            b.setCcdMotionThreshold(rb->ccdMotionThreshold);
            b.setCcdSweptSphereRadius(rb->ccdSweptRadius);
        }
    }
    world.addRigidBody(&b);
    if (e.dynamic) {
        // addRigidBody applies the world's gravity; a body without gravity gets none.
        if (!rb->useGravity) {
            // The flag keeps a later setGravity() on the Bullet world from giving this body
            // gravity again.
            b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(btVector3(0, 0, 0));
        }
    }
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(btVector3(0, -9.81f, 0));
    impl_->world.setForceUpdateAllAabbs(false);  // sleeping and static objects keep their bounds
}

PhysicsWorld::~PhysicsWorld() {
    // The entries are destroyed before the Bullet world, as they are declared after it, so the
    // bodies must leave it first. Clearing entry_ makes a surviving collider count as out of the
    // world.
    for (auto& e : impl_->entries) {
        impl_->world.removeRigidBody(e->body.get());
        e->collider->entry_ = nullptr;
    }
}

void PhysicsWorld::setGravity(Vec3 g) {
    impl_->world.setGravity(toBt(g));
    // Bullet's own setGravity() passes sleeping bodies over, so the new value is set on each
    // affected body here, and waking it lets a resting one start to move.
    for (auto& e : impl_->entries)
        if (e->dynamic && e->rigidBody->useGravity) {
            e->body->setGravity(toBt(g));
            e->body->activate();
        }
}

Vec3 PhysicsWorld::gravity() const {
    return fromBt(impl_->world.getGravity());
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::warn("Physics", "layer out of range in ignoreLayerCollision");
        return;
    }
    // Written both ways because needsCollision() looks up one order, whichever Bullet hands it.
    impl_->ignore[a][b] = impl_->ignore[b][a] = ignore;
}

bool PhysicsWorld::getIgnoreLayerCollision(int a, int b) const {
    // An invalid layer reads as not ignored.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return impl_->ignore[a][b];
}

std::size_t PhysicsWorld::colliderCount() const {
    return impl_->entries.size();
}

void PhysicsWorld::add(Collider& c) {
    if (c.entry_) return;
    auto e = std::make_unique<PhysicsEntry>();
    e->collider = &c;
    e->id = impl_->nextId++;
    RigidBody* rb = c.gameObject().getComponent<RigidBody>();
    e->rigidBody = rb;
    // Settled here for the life of the entry: a later change of isKinematic counts when the
    // collider is next added.
    e->dynamic = rb && !rb->isKinematic;
    impl_->buildShape(*e);
    impl_->createBody(*e);
    c.entry_ = e.get();
    impl_->entries.push_back(std::move(e));
}

void PhysicsWorld::remove(Collider& c) {
    PhysicsEntry* e = c.entry_;
    if (!e) return;
    // Has to happen while the body still exists; createBody() starts from these values if the
    // collider comes back.
    if (e->dynamic) {
        e->rigidBody->velocity_ = fromBt(e->body->getLinearVelocity());
        e->rigidBody->angularVelocity_ = fromBt(e->body->getAngularVelocity());
    }
    impl_->world.removeRigidBody(e->body.get());
    c.entry_ = nullptr;
    std::uint32_t id = e->id;
    auto& t = impl_->touching;
    // The id may sit in either half of a key, so both are compared.
    t.erase(std::remove_if(t.begin(), t.end(),
                           [id](std::uint64_t p) { return (p >> 32) == id || (p & 0xffffffffu) == id; }),
            t.end());
    auto& v = impl_->entries;
    v.erase(std::remove_if(v.begin(), v.end(), [e](const auto& p) { return p.get() == e; }), v.end());
}

void PhysicsWorld::rebuild(Collider& c) {
    if (!c.entry_) return;
    RigidBody* rb = c.entry_->rigidBody;
    // Read before remove() destroys the body. A solid that was not dynamic yields zero, which then
    // replaces the velocity stored in its RigidBody.
    Vec3 v = rb && c.entry_->dynamic ? fromBt(c.entry_->body->getLinearVelocity()) : Vec3{};
    Vec3 w = rb && c.entry_->dynamic ? fromBt(c.entry_->body->getAngularVelocity()) : Vec3{};
    remove(c);
    if (rb) {
        rb->velocity_ = v;
        rb->angularVelocity_ = w;
    }
    // add() hands out a new id, so a pair that stays in contact across the rebuild counts as new
    // and reports enter again.
    add(c);
}

void PhysicsWorld::updateMaterial(Collider& c) {
    if (!c.entry_) return;
    c.entry_->body->setFriction(c.friction());
    c.entry_->body->setRestitution(c.restitution());
}

Vec3 PhysicsWorld::velocity(const Collider& c) const {
    return c.entry_ ? fromBt(c.entry_->body->getLinearVelocity()) : Vec3{};
}
Vec3 PhysicsWorld::angularVelocity(const Collider& c) const {
    return c.entry_ ? fromBt(c.entry_->body->getAngularVelocity()) : Vec3{};
}
void PhysicsWorld::setVelocity(Collider& c, Vec3 v) {
    if (!c.entry_ || !c.entry_->dynamic) return;
    c.entry_->body->setLinearVelocity(toBt(v));
    // Setting a velocity does not wake a body in Bullet, so a sleeping one would not move. A zero
    // velocity lets it sleep on.
    if (v.lengthSquared() > 0) c.entry_->body->activate(true);
}
void PhysicsWorld::setAngularVelocity(Collider& c, Vec3 w) {
    if (!c.entry_ || !c.entry_->dynamic) return;
    c.entry_->body->setAngularVelocity(toBt(w));
    if (w.lengthSquared() > 0) c.entry_->body->activate(true);
}
bool PhysicsWorld::sleeping(const Collider& c) const {
    return c.entry_ && c.entry_->body->getActivationState() == ISLAND_SLEEPING;
}
void PhysicsWorld::wake(Collider& c) {
    if (c.entry_) c.entry_->body->activate(true);
}

void PhysicsWorld::step(float dt) {
    // A step of no length leaves the touching pairs alone, so contacts held through a pause do not
    // report enter again afterwards.
    if (dt <= 0) return;
    Impl& m = *impl_;
    ++steps_;
    // 1. Solids follow their Transforms; moved dynamic bodies teleport; scale changes rebuild.
    std::vector<Collider*> rescaled;
    for (auto& entry : m.entries) {
        PhysicsEntry* e = entry.get();
        const Transform& t = e->collider->gameObject().transform();
        if (!(t.lossyScale() == e->scale)) {
            // Rebuilding at once would erase and append entries during this walk over them, so it
            // waits for the end of the loop. The pose needs no check then, as createBody() reads
            // the current one.
            rescaled.push_back(e->collider);
            continue;
        }
        Vec3 pos = t.position();
        Quat rot = t.rotation();
        if (samePose(pos, e->lastPos, rot, e->lastRot)) continue;
        btTransform pose(toBt(rot), toBt(pos));
        if (e->dynamic) {
            e->body->setWorldTransform(pose);
            e->body->setInterpolationWorldTransform(pose);
            // A sleeping body would keep its old bounds and hang at the new place, so it is woken.
            // Its velocity stays as it was.
            e->body->activate(true);
        } else {
            m.makeKinematic(*e);
            // Bullet derives the solid's velocity from the change of pose over dt: 0.1 units in a
            // step of 0.02 s push with 5 units per second.
            e->motion->setWorldTransform(pose);
        }
        e->lastPos = pos;
        e->lastRot = rot;
    }
    for (Collider* c : rescaled) rebuild(*c);
    // 2. One step of exactly dt: the engine owns the stepping.
    m.world.stepSimulation(dt, 0, dt);
    // 3. Dynamic poses back into the Transforms.
    for (auto& e : m.entries) {
        // A sleeping body has not moved, so its Transform is left untouched.
        if (!e->dynamic || e->body->getActivationState() == ISLAND_SLEEPING) continue;
        const btTransform& pose = e->body->getWorldTransform();
        Transform& t = e->collider->gameObject().transform();
        t.setPosition(fromBt(pose.getOrigin()));
        t.setRotation(fromBt(pose.getRotation()));
        // Read back rather than copied from pose, because the Transform may return slightly
        // different numbers than it was given, and the next step would take the difference for a
        // move and keep the body awake.
        e->lastPos = t.position();
        e->lastRot = t.rotation();
    }
    // 4. New contacts since the last step.
    m.scratch.clear();
    m.events.clear();
    int manifolds = m.dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* pm = m.dispatcher.getManifoldByIndexInternal(i);
        int n = pm->getNumContacts();
        // A manifold can exist without contact points while two solids are merely near each other.
        if (n == 0) continue;
        auto* ea = static_cast<PhysicsEntry*>(pm->getBody0()->getUserPointer());
        auto* eb = static_cast<PhysicsEntry*>(pm->getBody1()->getUserPointer());
        if (!ea || !eb || (!ea->dynamic && !eb->dynamic)) continue;
        // Trigger pairs are tested afresh below: a deep overlap's kept points are not reliable.
        if (ea->collider->isTrigger() || eb->collider->isTrigger()) continue;
        // Picks the deepest point within the touch distance: of 0.02, 0.004 and -0.001 the first
        // is too far and the last wins. If none is near enough, the pair does not count as
        // touching.
        int best = -1;
        for (int k = 0; k < n; ++k)
            if (pm->getContactPoint(k).getDistance() < kTouchDistance &&
                (best < 0 || pm->getContactPoint(k).getDistance() < pm->getContactPoint(best).getDistance()))
                best = k;
        if (best < 0) continue;
        const btManifoldPoint& cp = pm->getContactPoint(best);
        m.noteContact(*ea, *eb, false, fromBt(cp.getPositionWorldOnB()), fromBt(cp.m_normalWorldOnB));
    }
    // Triggers: exact shapes overlapping now, for every pair whose bounds overlap.
    btOverlappingPairCache* cache = m.world.getPairCache();
    int pairs = cache->getNumOverlappingPairs();
    btBroadphasePair* pairArray = pairs > 0 ? cache->getOverlappingPairArrayPtr() : nullptr;
    for (int i = 0; i < pairs; ++i) {
        auto* oa = static_cast<btCollisionObject*>(pairArray[i].m_pProxy0->m_clientObject);
        auto* ob = static_cast<btCollisionObject*>(pairArray[i].m_pProxy1->m_clientObject);
        auto* ea = static_cast<PhysicsEntry*>(oa->getUserPointer());
        auto* eb = static_cast<PhysicsEntry*>(ob->getUserPointer());
        if (!ea || !eb || (!ea->dynamic && !eb->dynamic)) continue;
        if (!ea->collider->isTrigger() && !eb->collider->isTrigger()) continue;
        // The pair cache knows nothing of the layer table, and contactPairTest() does not ask the
        // dispatcher's rules, so they are applied here.
        if (!m.dispatcher.needsCollision(oa, ob)) continue;
        OverlapProbe probe;
        m.world.contactPairTest(oa, ob, probe);
        if (probe.overlapping) m.noteContact(*ea, *eb, true, probe.point, probe.normal);
    }
    std::sort(m.scratch.begin(), m.scratch.end());
    m.scratch.erase(std::unique(m.scratch.begin(), m.scratch.end()), m.scratch.end());
    // A pair that has separated is missing from the new list, so it reports enter again when it
    // next meets.
    m.touching.swap(m.scratch);
    // 5. Callbacks on every component of both objects (a callback may disable or destroy things).
    std::vector<Impl::Event> events;
    // Moved to a local first, so that nothing a callback does to the world changes the list being
    // walked.
    events.swap(m.events);
    auto deliver = [](Collider& self, Collider& other, const Impl::Event& ev, Vec3 normal) {
        GameObject& obj = self.gameObject();
        Collision col;
        col.collider = &other;
        col.point = ev.point;
        col.normal = normal;
        RigidBody* ra = obj.getComponent<RigidBody>();
        RigidBody* rb = other.gameObject().getComponent<RigidBody>();
        // Worked out once, before the callbacks can change a velocity. An object without a
        // RigidBody counts as still, even if its Transform moves: a ball falling at (0, -5, 0)
        // onto such a floor gets (0, -5, 0), the floor (0, 5, 0).
        col.relativeVelocity = (ra ? ra->velocity() : Vec3{}) - (rb ? rb->velocity() : Vec3{});
        Ref<Collider> otherRef(&other);
        // Goes by index and asks for the size afresh in each round, because a callback may add
        // components and move the array.
        for (std::size_t k = 0; k < obj.components().size(); ++k) {
            Component* c = obj.components()[k].get();
            if (c->destroyed() || !otherRef) continue;
            if (ev.trigger)
                c->onTriggerEnter(other);
            else
                c->onCollisionEnter(col);
        }
    };
    for (const Impl::Event& ev : events) {
        if (!ev.a || !ev.b) continue;
        deliver(*ev.a.get(), *ev.b.get(), ev, ev.normalOnB * -1.0f);
        // Checked again because the callbacks on the first object may have destroyed either
        // collider.
        if (!ev.a || !ev.b) continue;
        deliver(*ev.b.get(), *ev.a.get(), ev, ev.normalOnB);
    }
}

namespace {

struct RayCallback : btCollisionWorld::ClosestRayResultCallback {
    RayCallback(const btVector3& from, const btVector3& to, bool triggers)
        : ClosestRayResultCallback(from, to), hitTriggers(triggers) {}
    // Decides before the exact test, so a filtered solid does not block the ray and one behind it
    // can still be hit.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* obj = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (!hitTriggers && !obj->hasContactResponse()) return false;
        auto* e = static_cast<PhysicsEntry*>(obj->getUserPointer());
        return e != nullptr && e->collider->gameObject().layer() != PhysicsWorld::kIgnoreRaycastLayer;
    }
    bool hitTriggers;
};

}  // namespace

// Sees the solids where Bullet has them, so a Transform moved since the last step() does not count
// yet.
std::optional<RaycastHit> PhysicsWorld::raycast(const Ray& ray, float maxDistance, bool hitTriggers) const {
    if (maxDistance <= 0) return std::nullopt;
    btVector3 from = toBt(ray.origin), to = toBt(ray.at(maxDistance));
    RayCallback cb(from, to, hitTriggers);
    impl_->world.rayTest(from, to, cb);
    if (!cb.hasHit()) return std::nullopt;
    auto* e = static_cast<PhysicsEntry*>(cb.m_collisionObject->getUserPointer());
    RaycastHit hit;
    hit.collider = e->collider;
    hit.point = fromBt(cb.m_hitPointWorld);
    hit.normal = fromBt(cb.m_hitNormalWorld.normalized());
    // The hit fraction runs from 0 at the origin to 1 at the end of the ray: 0.25 of a maxDistance
    // of 40 gives 10.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return hit;
}

// Tests this one body without the filter of raycast(), so triggers and colliders on the
// ignore-raycast layer can be hit, and other solids in front do not block the ray.
std::optional<RaycastHit> PhysicsWorld::raycastOne(const Collider& c, const Ray& ray, float maxDistance) const {
    PhysicsEntry* e = c.entry_;
    if (!e || maxDistance <= 0) return std::nullopt;
    btVector3 from = toBt(ray.origin), to = toBt(ray.at(maxDistance));
    btTransform tf, tt;
    tf.setIdentity();
    tt.setIdentity();
    tf.setOrigin(from);
    tt.setOrigin(to);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    btCollisionWorld::rayTestSingle(tf, tt, e->body.get(), e->shape.get(), e->body->getWorldTransform(), cb);
    if (!cb.hasHit()) return std::nullopt;
    RaycastHit hit;
    hit.collider = e->collider;
    hit.point = fromBt(from.lerp(to, cb.m_closestHitFraction));
    hit.normal = fromBt(cb.m_hitNormalWorld.normalized());
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return hit;
}

}  // namespace hf
