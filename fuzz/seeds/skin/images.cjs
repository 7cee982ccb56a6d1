QWidget { background-image: url(none.png); border-image: url(x.png) 4 4 4 4 stretch; }
QCheckBox::indicator { width: 13px; height: 13px; image: url(:/nothing); }