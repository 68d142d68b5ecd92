# Writes OUT = the compiler's comment line + IN, so the payload numbers its lines exactly
# like a script embedded by the script compiler.
file(READ "${IN}" body)
file(WRITE "${OUT}" "; <COMPILER: v${VERSION}>\n${body}")
