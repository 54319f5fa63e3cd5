// about.cpp: the dialog's designed layout: a bevelled panel with three lines and an OK button.
#include "about.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include "form.h"
#include "panel.h"

namespace brellwin::ui {
namespace {

QFont DesignFont(const char* family, int pixels, bool bold)
{
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QLabel* MakeLabel(const char* name, const QString& caption, QRect place, QWidget* parent)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(place);
    return label;
}

} // namespace

TAboutBox::TAboutBox(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName("AboutBox");
    setWindowTitle("Brellwin Dialog");
    setFixedSize(232, 111);
    setSizeGripEnabled(false);
    setFont(DesignFont("Times New Roman", 15, true));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    pal.setColor(QPalette::ButtonText, Qt::black);
    setPalette(pal);

    Panel1 = new TPanel(this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(8, 8, 217, 65);
    ProductName = MakeLabel("ProductName", "Brellwin v1.1a by Wemlock", QRect(6, 4, 208, 18), Panel1);
    Version = MakeLabel("Version", "(wemlock@brellwin.example)", QRect(11, 22, 195, 18), Panel1);
    Comment = MakeLabel("Comment", QString(), QRect(8, 40, 193, 20), Panel1);
    Comment->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Comment->setWordWrap(true);
    Comment->setFont(DesignFont("Arial", 16, true));

    OKButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), "OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setGeometry(87, 80, 58, 23);
    OKButton->setFont(DesignFont("Arial", 15, false));
    OKButton->setDefault(true);
    OKButton->setAutoDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(Panel1, OKButton);
}

void TAboutBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Again now that the frame may be known.
    CentreOnScreen(*this);
}

void TAboutBox::ShowModal()
{
    if (!isVisible())
        CentreOnScreen(*this);
    brellwin::ui::ShowModal(*this);
    OKButton->setFocus();
}

} // namespace brellwin::ui
