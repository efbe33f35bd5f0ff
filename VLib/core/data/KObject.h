#pragma once

// Root of the data-layer classes. Polymorphic so that objects are deleted
// through base pointers; a record handle overrides Delete to remove its record.
class KObject {
public:
    KObject() = default;
    KObject(const KObject&) = default;
    KObject& operator=(const KObject&) = default;
    virtual ~KObject() = default;

    virtual bool IsValid() const { return true; }
    virtual void Delete() {}
};
