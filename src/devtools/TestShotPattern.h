#pragma once

#include "engine/shots/BaseShot.h"

// A shot kind left unfinished by its designer: it fires nothing, and nothing uses it.
class TestShotPattern : public engine::BaseShot {
protected:
    int LineCount() const override { return 0; }
    void FireLine(const Line&) override {}
};
