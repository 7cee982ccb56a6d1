// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// The windows' push button: a value and a pointer-movement notice.
#pragma once

#include <QPushButton>

// The windows' push button: a QPushButton that reports pointer movement over
// itself and carries a value.
class PushButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)

public:
    explicit PushButton(const QString &caption, QWidget *parent = nullptr);

    int value() const { return m_value; }
    void setValue(int value);

Q_SIGNALS:
    void valueChanged(int value);
    // The pointer moved over the button: buttons held, modifier keys, position.
    void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, int x, int y);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    // Return and Enter press the focused button, as Space does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_value = 0;
};
