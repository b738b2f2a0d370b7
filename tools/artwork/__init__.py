"""The game's artwork, drawn and packed: the background picture, the
application icon, its larger and scalable drawings for desktops, and the
file formats they are stored in. tools/make-artwork.py writes them into
res/; the Debian package's icon step reads the icon back with formats."""
