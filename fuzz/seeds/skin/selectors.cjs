* { font: bold 9pt "Liberation Sans"; }
QWidget#Form1 > QLabel[text="Zones"], QListView::item:selected { background: rgba(10, 20, 30, 50%); }
QScrollBar:vertical { width: 12px; margin: 0 }
/* a comment */