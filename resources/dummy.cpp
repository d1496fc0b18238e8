// Holds the embedded pictures; the code is in the resource objects.
