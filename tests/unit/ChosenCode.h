#pragma once
// A code generator that draws the code a test chose, the same at every new game, so a test
// knows the code without overwriting it after the draw.
#include "game/BoardState.h"

class TChosenCode : public TCodeGenerator {
  public:
    explicit TChosenCode(std::array<int32_t, PegCount> code) : code_(code) {}
    void Choose(std::array<int32_t, PegCount> code) { code_ = code; }
    void Reseed() override { next_ = 0; }
    int32_t DrawColour() override { return code_[next_++ % PegCount]; }

  private:
    std::array<int32_t, PegCount> code_;
    size_t next_ = 0;
};
