#pragma once

#include "engine/core/Math.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Engine {

class GameObject;

// Local pose of a scene object relative to its parent; world values are derived on demand.
// Every change of a local pose or of the parent is stamped with a process-wide pose clock, so
// a watcher can tell that a world pose stayed put without deriving it.
class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner), _changedAt(Tick()) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return _owner; }

    Vec3 localPosition() const { return _localPosition; }
    Quat localRotation() const { return _localRotation; }
    Vec3 localScale() const { return _localScale; }
    void SetLocalPosition(Vec3 p) {
        _localPosition = p;
        _changedAt = Tick();
    }
    void SetLocalRotation(Quat q) {
        _localRotation = q;
        _changedAt = Tick();
    }
    void SetLocalScale(Vec3 s) {
        _localScale = s;
        _changedAt = Tick();
    }
    Vec3 localEulerAngles() const { return EulerFromQuat(_localRotation); }
    void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(QuatFromEuler(degrees)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetPositionAndRotation(Vec3 p, Quat q) {
        SetPosition(p);
        SetRotation(q);
    }
    Vec3 eulerAngles() const { return EulerFromQuat(rotation()); }

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    Mat4 LocalMatrix() const;
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    void LookAt(Vec3 target, Vec3 worldUp = Vec3(0, 1, 0));

    Transform* parent() const;
    // Moves this object under `parent` (nullptr: to the scene's roots). keepWorld keeps the
    // world pose; otherwise the local pose is kept.
    void SetParent(Transform* parent, bool keepWorld = true);
    std::size_t childCount() const;
    Transform& GetChild(std::size_t index) const;
    Transform* Find(const char* path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // The pose clock now: every later change of a local pose or parent is stamped after it.
    static std::uint64_t PoseClock() { return s_poseClock.load(std::memory_order_relaxed); }
    // False when no local pose or parent from here up to the root changed after `clock`: the
    // world pose and scale are then the ones at that time.
    bool MovedSince(std::uint64_t clock) const;

private:
    static std::uint64_t Tick() { return s_poseClock.fetch_add(1, std::memory_order_relaxed) + 1; }

    // Atomic only so that worlds on different threads stay race-free; a tick is a counter.
    static inline std::atomic<std::uint64_t> s_poseClock{0};
    GameObject& _owner;
    Vec3 _localPosition{0, 0, 0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1, 1, 1};
    std::uint64_t _changedAt;
};

}  // namespace Engine
