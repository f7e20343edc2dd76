#pragma once
// Maps the type id at the head of every stored block to a factory, so that an archive can recreate the
// objects it reads. Each subsystem registers its types once during start-up, before any file is read;
// afterwards the registry is only read (also from worker threads).

#include <cstdint>
#include <new>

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

    // Newest first: a later registration of an id hides the earlier one.
    void add(TypeFactory factory, int32_t typeId);
    bool contains(int32_t typeId) const;
    // Null for an unknown id; a failing factory is not passed over for an older registration.
    Persistent* create(int32_t typeId) const;
    void clear();
    int count() const;

private:
    struct Registration {
        int32_t typeId;
        TypeFactory factory;
        Registration* next;
    };
    Registration* head = nullptr;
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
