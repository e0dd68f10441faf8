// Preloaded into the desktop program by the sanitizer build's screenshot test, and
// nowhere else.
//
// At exit, SDL and the GL driver unload the libraries they opened at run time (the
// software GL driver, D-Bus). Memory those libraries still pointed to then looks
// leaked, and the leak checker cannot even name them any more ("<unknown
// module>"), so a suppression list cannot single them out. Keeping every library
// mapped leaves their pointers in place: the leak check still sees every real leak
// in our code, and none of these false ones.
extern "C" int dlclose(void*) { return 0; }
