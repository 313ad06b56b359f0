/*
 * Declares the operations as pure virtual functions for classes to combine by inheritance. The
 * destructors are protected and not virtual, so outside code cannot delete an object through one
 * of these interfaces.
 */
#pragma once
// What a stats object can equip, take in and cultivate.

#include <cstdint>

template <class T>
class IEquipable {
 public:
  virtual void Equip(T item, int specifiedSpot) = 0;
  virtual void Unequip(T item, int slot) = 0;

 protected:
  ~IEquipable() = default;
};

template <class T>
class IAddable {
 public:
  virtual T Add(T item, bool checkFull) = 0;

 protected:
  ~IAddable() = default;
};

class ICultivatable {
 public:
  virtual bool TakeExp(std::int64_t exp) = 0;
  virtual void setLvupExp(int lv) = 0;
  virtual void BreakThrough() = 0;

 protected:
  ~ICultivatable() = default;
};

template <class T>
class IRemoveable {
 public:
  virtual bool Remove(T item, std::int64_t amount) = 0;

 protected:
  ~IRemoveable() = default;
};
