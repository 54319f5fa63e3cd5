// help.h: the program's help: where its file is looked for, and the window that shows a topic of it.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>

namespace brellwin::ui {

class THelpWindow;

class THelp {
public:
    THelp();
    ~THelp();
    THelp(const THelp&) = delete;
    THelp& operator=(const THelp&) = delete;

    // A bare name is looked for in the data folder the program was built
    // for, then in brellwin/ under the user's and the system's data folders;
    // in a build tree, beside the program first. A path is taken as it is.
    QString HelpFile;

    // The places HelpFile is looked for, in order.
    QStringList HelpFileCandidates() const;
    // Shows the first help file found from its contents, then goes to the
    // topic. Throws EHelpFile when there is none, it is bad, or it lacks the topic.
    void HelpJump(const QString& topic);
    // Null until the first jump.
    THelpWindow* HelpWindow() const { return window_.get(); }

private:
    std::unique_ptr<THelpWindow> window_;
};

} // namespace brellwin::ui
