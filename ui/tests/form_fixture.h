// form_fixture.h: a shown Form1 over a fixed seed, its timer held so that a test gives the ticks.
#pragma once

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <memory>

#include "about.h"
#include "application.h"
#include "design_text.h"
#include "field.h"
#include "help.h"
#include "mgmain.h"
#include "sound_design.h"

namespace brellwin::ui {

// The key a player presses for one of the sound's keys, as the design names it.
inline Qt::Key KeyOf(const sound::TSoundKey& key)
{
    return QKeySequence(Text(key.Sequence))[0].key();
}

struct FormFixture {
    TApplication application;
    THelp help;
    std::unique_ptr<TForm1> form;

    explicit FormFixture(std::uint64_t seed = 20240611)
    {
        application.Title = "Brellwin";
        help.HelpFile = BRELLWIN_HELP_SOURCE;
        form = std::make_unique<TForm1>(application, help, seed);
        form->show();
        (void)QTest::qWaitForWindowExposed(form.get());
        Timer()->stop();
    }

    GameState& State() { return form->GameCore().State(); }

    // The form's parts by their design names.
    template <typename T = QAction>
    T* Find(const char* name) const
    {
        return form->findChild<T*>(name);
    }
    QTimer* Timer() const { return Find<QTimer>("Timer1"); }
    TField* Field() const { return Find<TField>("Field"); }
    TAboutBox* AboutBox() const { return Find<TAboutBox>("AboutBox"); }
    QAction* Score1() const { return Find("Score1"); }
    QString Status() const { return Score1()->text(); }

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
