// What the tests of whole matches share: a match on the stand-ins for the
// desktop and the window, with the match state put back before and after.
#pragma once

#include "PartieAufbau.h"
#include "SpielstandZuruecksetzen.h"

#include <gtest/gtest.h>

class TPartieGrundlage : public testing::Test, public TPartieAufbau
{
protected:
    void SetUp() override { SpielstandZuruecksetzen(); }
    void TearDown() override { SpielstandZuruecksetzen(); }
};
