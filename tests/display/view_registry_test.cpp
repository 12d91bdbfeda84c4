// Each kind of control has its view; a kind without one stops the program, naming the kind.
#include "platform/display/fltk/ViewRegistry.h"
#include "platform/forms/Form.h"
#include <gtest/gtest.h>

namespace {

class TUnknownGauge : public TControl {
  public:
    using TControl::TControl;
};

TEST(ViewRegistryDeathTest, StopsAtAControlKindWithoutAView) {
    TForm form;
    TUnknownGauge gauge(&form);
    EXPECT_DEATH(MakeView(gauge), "no view for a control of kind .*TUnknownGauge");
}

TEST(ViewRegistry, MakesAViewForEachKnownKind) {
    TForm form;
    TPanel panel(&form);
    TLabel label(&form);
    TButton button(&form);
    for (TControl *control : std::initializer_list<TControl *>{&panel, &label, &button}) {
        const std::unique_ptr<TFltkControlView> view = MakeView(*control);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(&view->Control(), control);
    }
}

} // namespace
