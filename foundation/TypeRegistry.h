#pragma once
// Maps the type id at the head of every stored block to a factory, so that an archive can recreate the
// objects it reads. Each subsystem registers its types once during start-up, before any file is read;
// afterwards the registry is only read (also from worker threads).

#include <cstdint>
#include <new>
#include <unordered_map>
#include <vector>

class Persistent;

// Makes one default-constructed object of its type (null when memory runs out). The id is the one asked
// for, so one factory may serve several ids.
using TypeFactory = Persistent* (*)(int32_t typeId);

class TypeRegistry {
public:
    TypeRegistry() = default;
    ~TypeRegistry();
    TypeRegistry(const TypeRegistry&) = delete;
    TypeRegistry& operator=(const TypeRegistry&) = delete;

    // A later registration of an id hides the earlier one.
    void add(TypeFactory factory, int32_t typeId);
    bool contains(int32_t typeId) const;
    // Null for an unknown id; a failing factory is not passed over for an older registration.
    Persistent* create(int32_t typeId) const;
    void clear();
    // The number of registrations made, hidden ones included.
    int count() const { return registrations; }
    // The ids that have a factory, in no particular order.
    std::vector<int32_t> ids() const;

private:
    // Every block read asks here, and some 450 classes register: a lookup must not grow with them. Only
    // the newest factory of an id is ever asked, so it is the only one kept.
    std::unordered_map<int32_t, TypeFactory> factories;
    int registrations = 0;
};

TypeRegistry& GetTypeRegistry();

template <class T> Persistent* MakePersistent(int32_t)
{
    return new (std::nothrow) T();
}

// The one line by which a subsystem registers a stored class: RegisterType<TextStyle>(TextStyle::TypeId);
template <class T> void RegisterType(int32_t typeId)
{
    GetTypeRegistry().add(&MakePersistent<T>, typeId);
}

// Registers the foundation's own framework types (the dictionary's). The start-up calls it before the
// dictionary is opened, together with the one-line registrations of the framework types that live in
// later folders (User, FontDescription, TextStyle, CommandEntry, CommandEntryList).
void RegisterFrameworkTypes();
