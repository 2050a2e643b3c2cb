/*
 * Construction claims a slot in a process-wide table and destruction frees it for reuse, newest
 * first. An id resolves only while its generation matches the slot's.
 */
#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is never used
    std::vector<uint32_t> free;
    int64_t nextSerial = 1;
};

ObjectTable& Table() {
    static ObjectTable table;
    return table;
}

}  // namespace

Object::Object() {
    ObjectTable& t = Table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    _id = {index, t.slots[index].generation};
    // Slots are reused but serials only count up, so instance ids don't repeat.
    _serial = t.nextSerial++;
}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& s = t.slots[_id.index];
    assert(s.object == this && "object table slot does not belong to the dying object");
    s.object = nullptr;
    // Changing the generation invalidates old handles before the slot is reused. Wrapping skips 0,
    // which is reserved for null ids.
    if (++s.generation == 0) s.generation = 1;
    t.free.push_back(_id.index);
}

bool Object::IsAlive(ObjectId id) {
    const ObjectTable& t = Table();
    // The range check must come before the slot is indexed.
    return id.generation != 0 && id.index < t.slots.size() && t.slots[id.index].generation == id.generation &&
           t.slots[id.index].object != nullptr;
}

Object* Object::Resolve(ObjectId id) { return IsAlive(id) ? Table().slots[id.index].object : nullptr; }

}  // namespace engine
