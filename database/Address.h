#pragma once
// One address: the entries of the address book, the company's own address in the set-up and the addresses
// of every job header. It lives with the database core because the set-up embeds and fills one.

#include "foundation/Archive.h"
#include "foundation/String.h"

#include <cstdint>

class Address : public Persistent {
public:
    static constexpr int32_t TypeId = 1210501;

    explicit Address(int32_t id = 0) : id(id) {}
    Address(const Address& other);
    Address& operator=(const Address& other);
    ~Address() override = default;

    int32_t typeId() const override { return TypeId; }
    int io(Archive& archive) override;

    void copyFrom(const Address& other);
    Address* clone() const { return new Address(*this); }
    // Ids, every text (a-z taken as A-Z) and the values within 0.001.
    bool equals(const Address& other) const;
    void clear();

    int32_t id = 0;           // id within its book; 0 for an address not taken from the book
    String name;
    String postalAddress;     // the address lines, several lines in one text
    String text1;
    String text2;
    String text3;
    String text4;
    String text5;
    String text6;
    String text7;
    String text8;
    String text9;
    String text10;
    String text11;
    double value = 0.0;
    String text12;
    String text13;
};
