// The executable of a VST3 bundle that the loader refuses with a message that is not UTF-8: it needs
// a symbol that nothing defines, whose name ends in a lone UTF-8 lead byte.
extern "C" void strayByteSymbol() __asm__("tessivane_missing_\xc3");

extern "C" __attribute__ ((visibility ("default"))) void tessivaneStrayByteEntry()
{
    strayByteSymbol();
}
