#include "QtMessageBox.h"

#include <QApplication>

QMessageBox::Icon QtMessageBox::iconFor(int style)
{
    switch (style & IconMask) {
    case Critical:
    case Critical | Information: // stop and information together: the stop sign wins
        return QMessageBox::Critical;
    case Question:
        return QMessageBox::Question;
    case Exclamation:
        return QMessageBox::Warning;
    case Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

QMessageBox::StandardButtons QtMessageBox::buttonsFor(int style)
{
    switch (style & ButtonMask) {
    case OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case AbortRetryIgnore:
        return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case RetryCancel:
        return QMessageBox::Retry | QMessageBox::Cancel;
    default:
        return QMessageBox::Ok;
    }
}

int QtMessageBox::show(const QString &text, const QString &title, int style)
{
    QMessageBox box(iconFor(style), title, text, buttonsFor(style), QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.setTextFormat(Qt::PlainText);
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return Cancel;
    case QMessageBox::Abort:
        return Abort;
    case QMessageBox::Retry:
        return Retry;
    case QMessageBox::Ignore:
        return Ignore;
    case QMessageBox::Yes:
        return Yes;
    case QMessageBox::No:
        return No;
    default:
        return Ok;
    }
}
