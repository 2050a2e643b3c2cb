#pragma once
// Base of everything the engine can hand out handles to (game objects and components), and the
// Ptr<T> handle that reads as null once its object is destroyed.
//
// Design decisions:
// - A process-wide slot table maps an ObjectId (slot index + generation) to the live object; a
//   slot's generation changes when its object dies, so an old handle to a reused slot never
//   resolves.
// - Ptr<T> keeps the typed pointer beside the id, so handles to interfaces (a component class
//   with several bases) work without casts; it is only dereferenced after the id checks out.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace engine {

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return _id; }
    // Unique for the life of the process.
    int64_t GetInstanceID() const { return _serial; }

    static bool IsAlive(ObjectId id);
    static Object* Resolve(ObjectId id);

private:
    ObjectId _id;
    int64_t _serial;
};

template <typename T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    Ptr(T* p) : _p(p), _id(p ? AsObject(p)->id() : ObjectId{}) {}
    Ptr(T& p) : Ptr(&p) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ptr(const Ptr<U>& o) : Ptr(o.get()) {}

    T* get() const { return (_p && Object::IsAlive(_id)) ? _p : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ptr& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { *this = Ptr(); }
    ObjectId id() const { return _id; }

private:
    static const Object* AsObject(const T* p) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<const Object*>(p);
        } else {
            return dynamic_cast<const Object*>(p);
        }
    }
    T* _p = nullptr;
    ObjectId _id;
};

template <typename T>
Ptr(T*) -> Ptr<T>;

}  // namespace engine

template <typename T>
struct std::hash<engine::Ptr<T>> {
    std::size_t operator()(const engine::Ptr<T>& p) const noexcept {
        return std::hash<uint64_t>()((uint64_t(p.id().index) << 32) | p.id().generation);
    }
};
