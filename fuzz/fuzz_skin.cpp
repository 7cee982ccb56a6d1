// SPDX-FileCopyrightText: 2026 The Marivelle developers
// SPDX-License-Identifier: MIT
// Fuzzes the skin loader with the content of a skin file, applied to a small
// window as at start-up and drawn once.

#include "FuzzSupport.h"
#include "platform/Failure.h"
#include "shell/SkinFramework.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::startApplication();
    static FuzzSupport::ScratchFile file(QStringLiteral("x/o.cjs"));
    const QString path = file.write(FuzzSupport::bytes(data, size));

    QWidget window;
    window.resize(120, 60);
    auto *label = new QLabel(QStringLiteral("Zones"), &window);
    label->setGeometry(4, 4, 112, 20);
    auto *button = new QPushButton(QStringLiteral("Display"), &window);
    button->setGeometry(4, 30, 112, 24);
    auto *skin = new SkinFramework(&window);
    try {
        skin->loadSkin(path, QString());
    } catch (const Failure &) {
        return 0; // not UTF-8, or no sheet Qt can parse: refused with its reason
    }
    skin->setOptions(skin->options() | SkinFramework::FusionBase);
    skin->setFusionPalette(true);
    skin->apply(&window);
    (void)window.grab();
    return 0;
}
