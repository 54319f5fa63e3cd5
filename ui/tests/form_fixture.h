// form_fixture.h: a shown Form1 over a fixed seed, its timer held so that a test gives the ticks.
#pragma once

#include <QMessageBox>
#include <QTest>

#include <memory>

#include "application.h"
#include "field.h"
#include "mgmain.h"
#include "timer.h"

namespace brellwin::ui {

struct FormFixture {
    TApplication application;
    std::unique_ptr<TForm1> form;

    FormFixture()
    {
        application.Title = "Brellwin";
        application.HelpFile = BRELLWIN_HELP_SOURCE;
        form = std::make_unique<TForm1>(application, 20240611);
        form->show();
        (void)QTest::qWaitForWindowExposed(form.get());
        form->Timer1->stop();
    }

    GameState& State() { return form->GameCore().State(); }

    void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            form->Timer1Timer();
    }

    // The error box open now, if any, and its count among the form's children.
    QMessageBox* ErrorBox() const { return application.ErrorBox(); }
    qsizetype ErrorBoxes() const { return form->findChildren<QMessageBox*>().size(); }
};

} // namespace brellwin::ui
