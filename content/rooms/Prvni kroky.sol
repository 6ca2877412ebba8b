vvvv>v<
