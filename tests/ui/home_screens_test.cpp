#include "ui/home_fixture.h"

#include "ui/screens/UINavigatorController.h"

TEST_F(HomeFixture, Smoke) {
    BootHome();
    host.EnableDrawing();
    host.Step(2);
    ASSERT_TRUE(host.Screenshot("/tmp/home_smoke.png"));
}
